#pragma once

#include <vector>

#include "model/multicast_action.h"
#include "model/scene_listener.h"

namespace velmora::model {

// One avatar tile of the scene; its picture belongs to the view.
struct AvatarItem {
    int id = 0;
    int unlockRequirement = 0;  // the wins that unlock it
    bool isOwned = false;
    bool IsFreeAvatar = false;
    bool IsUnlockingAvatar = false;  // unlocked only from a video
};

class IAvatarService {
  public:
    virtual ~IAvatarService() = default;

    virtual const std::vector<AvatarItem>& AvatarList() const = 0;
    virtual int currentAvatarRequestID() const = 0;
    virtual void currentAvatarRequestID(int value) = 0;
    virtual void BuyCurrentRequestedAvatar() = 0;
    // Raised with an avatar id when an unlock succeeded.
    virtual MulticastAction<int>& AvatarPurchaseSuccessfulAction() = 0;
    virtual ScenePanel* AvatarPanel() = 0;
};

}  // namespace velmora::model
