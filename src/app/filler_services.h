/*
 * Gives the game service objects that accept calls and do almost nothing, answering with empty
 * lists, zeros and null pointers. Getters that return a reference hand out a member of the same
 * object, so subscribing to an action or walking a list works, though nothing here fires an action
 * or fills a list; the members are public, so that can be done from outside. The view service
 * alone keeps state between calls: the cards it was asked to make, until they are destroyed.
 */
#pragma once

// Services that answer nothing, standing in for those whose features are not
// in the game yet; each gives way to the real service when its feature lands.

#include <string>
#include <vector>

#include "model/game_entity.h"
#include "model/service.h"
#include "model/services/avatar_service.h"
#include "model/services/bluetooth_service.h"
#include "model/services/card_back_service.h"
#include "model/services/chat_service.h"
#include "model/services/profile_service.h"
#include "model/services/view_service.h"

namespace velmora::model::filler {

class FillerAvatarService : public IAvatarService {
  public:
    const std::vector<AvatarItem>& AvatarList() const override { return AvatarList_; }
    int currentAvatarRequestID() const override { return 0; }
    void currentAvatarRequestID(int) override {}
    void BuyCurrentRequestedAvatar() override {}
    // Handlers can be added as usual, but BuyCurrentRequestedAvatar does not fire this action, so
    // a purchase made here reports no success.
    MulticastAction<int>& AvatarPurchaseSuccessfulAction() override {
        return AvatarPurchaseSuccessfulAction_;
    }
    // There is no panel, so callers have to be ready for null.
    ScenePanel* AvatarPanel() override { return nullptr; }

    std::vector<AvatarItem> AvatarList_;
    MulticastAction<int> AvatarPurchaseSuccessfulAction_;
};

class FillerBluetoothService : public IBluetoothService {
  public:
    void TurnOnBluetooth() override {}
    void TurnOffBluetooth() override {}
    void showDevices() override {}
    void SetPanelToDefaultState() override {}
    void connect() override {}
    void disconnect() override {}
    void send(const std::string&) override {}
    void initServer() override {}
    // connect, disconnect and initServer leave these four actions alone; code that waits for a
    // peer hears nothing unless an action is invoked from outside.
    MulticastAction<>& OnPeersConnectedAction() override { return OnPeersConnectedAction_; }
    MulticastAction<>& OnPeersDisconnectedAction() override { return OnPeersDisconnectedAction_; }
    MulticastAction<>& OnConnectToServerAction() override { return OnConnectToServerAction_; }
    MulticastAction<>& OnConnectAsServerAction() override { return OnConnectAsServerAction_; }

    MulticastAction<> OnPeersConnectedAction_;
    MulticastAction<> OnPeersDisconnectedAction_;
    MulticastAction<> OnConnectToServerAction_;
    MulticastAction<> OnConnectAsServerAction_;
};

class FillerCardBackService : public ICardBackService {
  public:
    const std::vector<CardBackItem>& cardBackList() const override { return cardBackList_; }

    std::vector<CardBackItem> cardBackList_;
};

class FillerChatService : public IChatService {
  public:
    MulticastAction<const std::string&>& OnEmojiRecievedAction() override {
        return OnEmojiRecievedAction_;
    }
    const std::vector<FaceEmojiPack>& faceEmojiPackList() const override {
        return faceEmojiPackList_;
    }
    const std::vector<TextEmojiPack>& textEmojiPackList() const override {
        return textEmojiPackList_;
    }

    MulticastAction<const std::string&> OnEmojiRecievedAction_;
    std::vector<FaceEmojiPack> faceEmojiPackList_;
    std::vector<TextEmojiPack> textEmojiPackList_;
};

class FillerProfileService : public IProfileService {
  public:
};

class FillerMorrowViewService : public IMorrowViewService {
  public:
    // Links the card like a card object would: it holds the entity until
    // DestroyCardFabs lets go.
    IPlayerListener* InstantiateCardFabs(GameEntity& entity, int, CardType) override {
        // The retain is made in this object's name and must be paired with a release in the same
        // name, so the entity is also remembered for DestroyCardFabs.
        entity.retain(this);
        cards_.push_back(&entity);
        return nullptr;
    }
    std::vector<ISceneListener*>& SceneListenersList() override { return SceneListenersList_; }
    MulticastAction<bool>& MyTurnConfirmedAction() override { return MyTurnConfirmedAction_; }
    void MyTurnConfirmedActionInvoke(bool) override {}
    void SetTurnButtonsIntractable(bool) override {}
    // Code that adds this up to measure time stands still: a three-second wait stays at 0.
    float GiveDeltaTime() override { return 0; }
    void RotateCamera(float) override {}
    void SetMenuOff() override {}
    void SetGameCanvas(bool) override {}
    void DestroyCardFabs() override {
        // Each remembered card gets one release; clearing the list afterwards keeps a second call
        // from releasing it again.
        for (GameEntity* card : cards_) card->release(this);
        cards_.clear();
        // Counts every call, also one that finds no cards.
        ++destroyCardFabsCalls;
    }
    std::vector<GameEntity*> cards_;
    int destroyCardFabsCalls = 0;
    // The callback is dropped, so steps that a caller puts in it do not run with this view;
    // CardWonAnimation does the same.
    void MoveRateCoin(std::function<void()>) override {}
    void TurnOffRateCoin() override {}
    void TurnChatButton(bool) override {}
    void TurnCardbackNotificationToggle(bool) override {}
    void CardWonAnimation(const std::vector<GameEntity*>&, std::function<void()>) override {}

    std::vector<ISceneListener*> SceneListenersList_;
    MulticastAction<bool> MyTurnConfirmedAction_;
};

// One of each, and the record that hands them to the feature tree.

}  // namespace velmora::model::filler
