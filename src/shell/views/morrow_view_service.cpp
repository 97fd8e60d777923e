/*
 * Carries out the game's requests on the table scene: it creates and destroys the card objects,
 * fades the menu and game canvases, and moves the rate coin. Each card made is recorded together
 * with its entity, which stays retained until DestroyCardFabs releases it. Most visual changes are
 * tweens that go on after the method has returned, so work that must follow them sits in their
 * completion callbacks.
 */
#include "shell/views/morrow_view_service.h"

#include "model/game_entity.h"
#include "model/game_listeners.h"
#include "model/linked_card.h"
#include "model/meta_components.h"
#include "model/services/sound_service.h"
#include "platform/qt/scene_objects.h"
#include "platform/qt/shaped_text.h"
#include "shell/text/text_reader.h"

namespace velmora::shell {

namespace {
constexpr float kRateCoinWait = 0.3F;
constexpr float kRateCoinFlight = 1.0F;
constexpr float kRateCoinFade = 0.3F;
constexpr const char* kVoteText = "رای به بازی";
}  // namespace

MorrowViewService::~MorrowViewService() {
    // Entities still retained in this object's name are released before it goes.
    DestroyCardFabs();
}

void MorrowViewService::created() {
    if (host() != nullptr) host()->provide<MorrowViewService>(*this);
}

// Gives back the card's listener, or null when the template or anchor is not set, the object
// cannot be made, or no behaviour on it is a player listener.
model::IPlayerListener* MorrowViewService::InstantiateCardFabs(model::GameEntity& entity,
                                                               int cardNumber,
                                                               model::CardType type) {
    if (cardTemplate_ == nullptr || deckAnchor_ == nullptr) return nullptr;
    QQuickItem* card =
        qt::instantiate(*cardTemplate_, deckAnchor_,
                        {{"cardNumber", cardNumber}, {"cardType", static_cast<int>(type)}});
    if (card == nullptr) return nullptr;
    // The card's object holds its entity until the table is reset.
    entity.retain(this);
    // Recorded before the search below, so a card on which no listener is found is still released
    // and deleted with the rest.
    cards_.push_back({card, &entity});
    // The first player listener found is the one returned. If it is also a linked card it gets its
    // entity first, so the caller receives it already linked.
    for (auto* behaviour : card->findChildren<qt::SceneBehaviour*>()) {
        if (auto* listener = dynamic_cast<model::IPlayerListener*>(behaviour)) {
            if (auto* linked = dynamic_cast<model::ILinkedCard*>(behaviour)) linked->link(entity);
            return listener;
        }
    }
    return nullptr;
}

void MorrowViewService::DestroyCardFabs() {
    for (auto& card : cards_) {
        // Pairs with the retain in InstantiateCardFabs and has to name the same owner.
        if (card.entity != nullptr) card.entity->release(this);
        delete card.object.data();
    }
    // Emptying the list makes a second call harmless, such as the destructor's after a table
    // reset: no entity is released twice.
    cards_.clear();
}

void MorrowViewService::SetTurnButtonsIntractable(bool isOn) {
    if (changeTurnButton_ != nullptr) {
        tweens().scale(changeTurnButton_, isOn ? 1.0F : 0.0F, kTurnButtonSeconds);
        // The sound plays when the button appears, not when it shrinks away.
        if (isOn && contexts().meta.hasSoundService()) {
            contexts().meta.soundService().Service->PlaySound(model::SoundClip::button);
        }
    }
    qt::setActive(changeTurnHand_, true);
}

void MorrowViewService::RotateCamera(float rotationZ) {
    if (auto* canvas = item()) canvas->setRotation(rotationZ);
}

void MorrowViewService::SetMenuOff() {
    auto tween = tweens();
    // A fade still running on the menu would work against the new one.
    tween.stop(menuCanvas_);
    // Fading away over the table, the menu takes no more taps: Qt would still
    // deliver them to its buttons. Hidden, it is ready to take them again.
    if (menuCanvas_ != nullptr) menuCanvas_->setEnabled(false);
    tween.fade(menuCanvas_, 0.0F, kMenuOffSeconds, engine::Ease::OutQuad, [menu = menuCanvas_] {
        qt::setActive(menu, false);
        if (menu != nullptr) menu->setEnabled(true);
    });
}

void MorrowViewService::SetGameCanvas(bool isOn) {
    auto tween = tweens();
    tween.stop(gameCanvas_);
    // The canvas is made active for both values, since a fade in either direction needs it drawn.
    qt::setActive(gameCanvas_, true);
    tween.fade(gameCanvas_, isOn ? 1.0F : 0.0F, kGameCanvasSeconds);
}

void MorrowViewService::MoveRateCoin(std::function<void()> onCmpltAction) {
    // Nothing starts without the coin or its destination, and onCmpltAction is then not called.
    if (rateCoin_ == nullptr || rateCoinDestination_ == nullptr) return;
    QQuickItem* coin = rateCoin_;
    // A position is relative to the item's parent, and the two items may have different ones. If
    // the destination stands at x 20 in a parent lying 100 to the right of the coin's parent, the
    // target is x 120.
    const QPointF target = coin->parentItem()->mapFromItem(rateCoinDestination_->parentItem(),
                                                           rateCoinDestination_->position());
    const float finalScale = static_cast<float>(rateCoinFinalScale_);
    startTask(
        engine::Task().wait(kRateCoinWait).call([this, coin, target, finalScale, onCmpltAction] {
            auto tween = tweens();
            tween.move(coin, target, kRateCoinFlight);
            // Flight and scaling take the same time, so the end of the scaling marks the arrival
            // too. The fade follows, and the action runs about 1.6 s after the call: 0.3 waiting,
            // 1.0 flying, 0.3 fading.
            tween.scale(coin, finalScale, kRateCoinFlight, engine::Ease::OutQuad,
                        [this, coin, onCmpltAction] {
                            tweens().fade(coin, 0.0F, kRateCoinFade, engine::Ease::OutQuad,
                                          [coin, onCmpltAction] {
                                              // Hidden before the action runs, so the action finds
                                              // the coin already gone from view.
                                              qt::setActive(coin, false);
                                              if (onCmpltAction) onCmpltAction();
                                          });
                        });
        }));
}

void MorrowViewService::TurnOffRateCoin() {
    // Writes the vote label and leaves the coin item alone; MoveRateCoin hides that at its end.
    qt::setShapedText(rateLabel_, QString::fromStdString(convertToPersian(kVoteText)));
}

void MorrowViewService::TurnChatButton(bool isOn) {
    qt::setActive(chatButton_, isOn);
}

void MorrowViewService::TurnCardbackNotificationToggle(bool isOn) {
    if (cardBackToggle_ != nullptr) cardBackToggle_->setProperty("isOn", isOn);
}

}  // namespace velmora::shell
