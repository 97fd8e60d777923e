#pragma once

#include <functional>
#include <vector>

#include "model/game_entity.h"
#include "model/services/view_service.h"

namespace velmora::model {

// The view service of a phone without its scene's view: it draws nothing, and
// holds each card's entity like a card object would.
class IdleMorrowViewService : public IMorrowViewService {
  public:
    // Links the card like a card object would: it holds the entity until
    // DestroyCardFabs lets go.
    IPlayerListener* InstantiateCardFabs(GameEntity& entity, int, CardType) override {
        entity.retain(this);
        cards_.push_back(&entity);
        return nullptr;
    }
    std::vector<ISceneListener*>& SceneListenersList() override { return SceneListenersList_; }
    MulticastAction<bool>& MyTurnConfirmedAction() override { return MyTurnConfirmedAction_; }
    void MyTurnConfirmedActionInvoke(bool) override {}
    void SetTurnButtonsIntractable(bool) override {}
    float GiveDeltaTime() override { return 0; }
    void RotateCamera(float) override {}
    void SetMenuOff() override {}
    void SetGameCanvas(bool) override {}
    void DestroyCardFabs() override {
        for (GameEntity* card : cards_) card->release(this);
        cards_.clear();
        ++destroyCardFabsCalls;
    }
    std::vector<GameEntity*> cards_;
    int destroyCardFabsCalls = 0;
    void MoveRateCoin(std::function<void()>) override {}
    void TurnOffRateCoin() override {}
    void TurnChatButton(bool) override {}
    void TurnCardbackNotificationToggle(bool) override {}
    void CardWonAnimation(const std::vector<GameEntity*>&, std::function<void()>) override {}

    std::vector<ISceneListener*> SceneListenersList_;
    MulticastAction<bool> MyTurnConfirmedAction_;
};

}  // namespace velmora::model
