#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/contexts.h"
#include "model/services/avatar_service.h"
#include "model/services/card_back_service.h"
#include "model/services/profile_service.h"

namespace velmora::progression {

// The avatar tiles of the game, in the order the ownership test reads them.
class AvatarService final : public model::IAvatarService {
  public:
    AvatarService();
    const std::vector<model::AvatarItem>& AvatarList() const override { return tiles_; }
    int currentAvatarRequestID() const override { return request_; }
    void currentAvatarRequestID(int value) override { request_ = value; }
    void BuyCurrentRequestedAvatar() override {}
    model::MulticastAction<int>& AvatarPurchaseSuccessfulAction() override { return purchased_; }
    model::ScenePanel* AvatarPanel() override { return panel_; }
    void setAvatarPanel(model::ScenePanel* panel) { panel_ = panel; }

    // Marks the tiles owned from the owned list and the list of avatars won
    // from videos.
    void refresh(const std::string& owned, const std::string& fromVideos);
    bool isOwned(int id) const;

  private:
    std::vector<model::AvatarItem> tiles_;
    int request_ = 0;
    model::MulticastAction<int> purchased_;
    model::ScenePanel* panel_ = nullptr;
};

class CardBackService final : public model::ICardBackService {
  public:
    CardBackService();
    const std::vector<model::CardBackItem>& cardBackList() const override { return items_; }
    bool has(int id) const;

  private:
    std::vector<model::CardBackItem> items_;
};

// Picks a card back: only one that is owned, and it closes the picker.
bool selectCardBack(model::Contexts& contexts, int id);
// Picks an avatar tile: only one that is owned.
bool selectAvatar(model::Contexts& contexts, AvatarService& avatars, int id);

// The buttons of the profile views: the own and the opponent's social pages.
class ProfileService final : public model::IProfileService {
  public:
    enum class Notice { MatchRunning, NotFilled };
    ProfileService(model::Contexts& contexts, std::function<void(const std::string&)> openUrl)
        : contexts_(contexts), openUrl_(std::move(openUrl)) {}

    void OpenMyInstagram();
    void OpenMyTelegram();
    void OpenOpInstagram();
    void OpenOpTelegram();

    // The line under the opponent's buttons shows these.
    void setNoticeHandler(std::function<void(Notice)> handler) { notice_ = std::move(handler); }

  private:
    void openOpponent(bool instagram);
    void open(const std::optional<std::string>& url);

    model::Contexts& contexts_;
    std::function<void(const std::string&)> openUrl_;
    std::function<void(Notice)> notice_;
};

}  // namespace velmora::progression
