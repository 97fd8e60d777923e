#pragma once

#include <functional>
#include <vector>

#include "model/card_type.h"
#include "model/multicast_action.h"
#include "model/scene_listener.h"

namespace velmora::model {

class GameEntity;
class IPlayerListener;

// The view service of the table and the menus.
class IMorrowViewService {
  public:
    virtual ~IMorrowViewService() = default;

    // Makes the view object of one card, linked to its entity until
    // DestroyCardFabs; the caller registers it as every listener of the card.
    virtual IPlayerListener* InstantiateCardFabs(GameEntity& entity, int cardNumber,
                                                 CardType type) = 0;
    // The scene listeners registered so far, in order; never emptied.
    virtual std::vector<ISceneListener*>& SceneListenersList() = 0;
    // Raised with whether the local seat is to move, after each change of turn.
    virtual MulticastAction<bool>& MyTurnConfirmedAction() = 0;
    virtual void MyTurnConfirmedActionInvoke(bool isMyTurn) = 0;
    virtual void SetTurnButtonsIntractable(bool isOn) = 0;
    virtual float GiveDeltaTime() = 0;
    virtual void RotateCamera(float rotationZ) = 0;
    virtual void SetMenuOff() = 0;
    virtual void SetGameCanvas(bool isOn) = 0;
    // Unlinks every card object made since the last call from its entity and
    // destroys it, in creation order. No card object holds an entity afterwards.
    virtual void DestroyCardFabs() = 0;
    virtual void MoveRateCoin(std::function<void()> onCmpltAction) = 0;
    virtual void TurnOffRateCoin() = 0;
    virtual void TurnChatButton(bool isOn) = 0;
    virtual void TurnCardbackNotificationToggle(bool isOn) = 0;
    virtual void CardWonAnimation(const std::vector<GameEntity*>& entities,
                                  std::function<void()> onComp) = 0;
};

}  // namespace velmora::model
