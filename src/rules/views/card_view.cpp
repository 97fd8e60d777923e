/*
 * Draws one card by reacting to its entity's events and turns taps into input requests. Most
 * events wait a short delay, then look the entity up again, since the card may have been played or
 * won in the meantime. Moves go through moveTo, which asks CardPositionsView for the target only
 * when the move can start, and then through startMove, which sets or tweens position, angle, scale
 * and stacking. The flag moving_ keeps timed moves from overlapping.
 */
#include "rules/views/card_view.h"

#include <string>

#include "core_state/core_context.h"
#include "model/card_rules.h"
#include "model/game_context.h"
#include "model/meta_components.h"
#include "model/services/input_service.h"
#include "platform/engine/engine.h"
#include "platform/qt/scene_objects.h"

namespace velmora::rules {

using model::kJack;

namespace {

// Stacking on the table: the stock's cards lie under its picture, then the
// piles, the table by slot, the hands by position, and a card in flight on top.
constexpr int kZStock = 0;
constexpr int kZPile = 20;
constexpr int kZTable = 100;
constexpr int kZHand = 400;
// The target layer is added to this, so a card bound for hand position 2 flies at 900 + 402 = 1302
// and drops to 402 on landing.
constexpr int kZFlying = 900;
constexpr float kPunch = 0.08F;
constexpr float kPunchSeconds = 0.3F;
constexpr float kGlowIn = 0.12F;
constexpr float kGlowOut = 0.4F;
constexpr qreal kTintShown = 1.0;

const char* yesNo(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// A card starts face up, unmarked and not tappable; the back appears with OnHiddenCard, and taps
// are let in by OnPlayer or OnMid.
void CardView::created() {
    qt::setActive(back_, false);
    qt::setActive(selection_, false);
    qt::setActive(tint_, false);
    if (glow_ != nullptr) glow_->setOpacity(0);
    setTappable(false);
}

int CardView::cardNumber() const {
    return item() != nullptr ? item()->property("cardNumber").toInt() : 0;
}

model::CardType CardView::cardType() const {
    return static_cast<model::CardType>(item() != nullptr ? item()->property("cardType").toInt()
                                                          : 0);
}

// Looked up at each use and null while there is no host or no positions view, so callers check it
// before asking for a pose.
CardPositionsView* CardView::positions() const {
    return host() != nullptr ? host()->find<CardPositionsView>() : nullptr;
}

void CardView::link(model::GameEntity& entity) {
    linked_ = ecs::HandleOf<model::GameEntity>(entity);
    // A new card waits in the stock, under the stock's picture.
    if (CardPositionsView* places = positions()) startMove(places->deckPose(), kZStock, 0.0F);
}

// Compares the entity with the number and type set on the scene item. The delayed handlers use it
// to drop a move when the linked entity no longer carries this card.
bool CardView::isMine(const model::GameEntity& entity) const {
    return entity.hasCard() && entity.card().cardNumber == cardNumber() &&
           entity.card().type == cardType();
}

void CardView::setTappable(bool tappable) {
    if (button_ != nullptr) button_->setEnabled(tappable);
}

void CardView::setMoving(bool moving) {
    if (moving_ == moving) return;
    moving_ = moving;
    emit movingChanged();
}

// Zero seconds places the card at once and leaves moving_ alone, so such a call does not wait for
// a running tween. A timed move sets moving_ and clears it when the position tween ends; the turn
// and the scaling take the same time.
void CardView::startMove(const CardPose& pose, int z, float seconds) {
    QQuickItem* card = item();
    if (card == nullptr) return;
    // Uses the unscaled size, because an item scales and turns about its centre by default, so the
    // centre stays on the pose whatever the scale.
    const QPointF topLeft = pose.centre - QPointF(card->width() / 2, card->height() / 2);
    // A pose without a width, such as that of a null anchor, keeps the card at its natural size. A
    // 100 wide card on an 80 wide pose gets scale 0.8.
    const float scale =
        card->width() > 0 && pose.width > 0 ? static_cast<float>(pose.width / card->width()) : 1.0F;
    if (seconds <= 0.0F) {
        card->setPosition(topLeft);
        card->setRotation(pose.rotation);
        card->setScale(scale);
        card->setZ(z);
        return;
    }
    setMoving(true);
    card->setZ(kZFlying + z);
    auto tween = tweens();
    tween.rotate(card, static_cast<float>(pose.rotation), seconds);
    tween.scale(card, scale, seconds);
    tween.move(card, topLeft, seconds, engine::Ease::OutQuad, [this, card, z] {
        card->setZ(z);
        setMoving(false);
    });
}

// `where` is called when the move starts, not when it is asked for, so a waiting move lands on the
// target valid by then. If it returns false, the move is dropped and the card stays where it is.
void CardView::moveTo(std::function<bool(CardPose&)> where, int z) {
    if (moving_) {
        // One move at a time: this one starts once the running one has ended.
        CardPositionsView::DoActionAfterConditionCheck(
            *this, [this] { return !moving_; },
            [this, where = std::move(where), z] { moveTo(where, z); });
        return;
    }
    CardPose pose;
    if (where(pose)) startMove(pose, z, kMoveSeconds);
}

void CardView::OnCard(model::GameEntity& entity, int /*cardNumber*/, model::CardType /*type*/) {
    linked_ = ecs::HandleOf<model::GameEntity>(entity);
    entity.AddEmptyTableListener(this);
    entity.AddEmptyTableRemovedListener(this);
}

// Only cards in the local player's hand take taps; this holds until the card reaches the table or
// is won.
void CardView::OnPlayer(model::GameEntity& /*entity*/, int playerID) {
    setTappable(playerID == self());
}

void CardView::OnMid(model::GameEntity& /*entity*/, int /*pos*/) {
    after(kMidDelay, [this] {
        model::GameEntity* card = entity();
        if (card != nullptr && isMine(*card) && card->hasMid()) {
            // The slot is read after the delay rather than taken from the event, so a change of
            // slot within it is respected.
            const int slot = card->mid().Pos;
            moveTo(
                [this, slot](CardPose& pose) {
                    CardPositionsView* places = positions();
                    if (places == nullptr) return false;
                    pose = places->midPose(slot);
                    return true;
                },
                kZTable + slot);
        }
        // Every table card can be tapped, whoever played it.
        setTappable(true);
    });
}

// Position and total are those of the event, while the seat is read from the entity once the delay
// is over. A total of 3 with pos 2 asks for the third anchor of the three card row.
void CardView::OnCardPoseInPlayerHand(model::GameEntity& /*entity*/, int pos, int total) {
    after(kHandDelay, [this, pos, total] {
        model::GameEntity* card = entity();
        if (card == nullptr || !card->hasPlayer()) return;
        // A card played within the delay has left the hand; the deal's move
        // would pull it back off the table.
        if (card->hasMid() || card->hasWonByPlayer()) return;
        if (!isMine(*card)) return;
        const int seat = card->player().playerID;
        moveTo(
            [this, seat, pos, total](CardPose& pose) {
                CardPositionsView* places = positions();
                return places != nullptr && places->handPose(seat, total, pos, pose);
            },
            kZHand + pos);
    });
}

// The glow and the tap lock come at once, the slide after 0.45 s. The final placing runs 1 s after
// that, at 1.45 s, which leaves the 0.2 s slide another 0.8 s to wait for an earlier move.
void CardView::OnWonByPlayer(model::GameEntity& entity, int playerID) {
    OnCardAnimation(entity, playerID == self() ? "Card_View_Won_Bot" : "Card_View_Won_Top");
    setTappable(false);
    after(kWonDelay, [this, playerID] {
        auto pile = [this, playerID](CardPose& pose) {
            CardPositionsView* places = positions();
            if (places == nullptr) return false;
            pose = places->wonPose(playerID == 1 ? 1 : 2);
            return true;
        };
        moveTo(pile, kZPile);
        // Whatever became of the move, the card ends on its pile.
        after(kWonSettle, [this, pile] {
            CardPose pose;
            if (pile(pose)) startMove(pose, kZPile, 0.0F);
        });
    });
}

void CardView::OnSelectedForFishing(model::GameEntity& /*entity*/) {
    qt::setActive(selection_, true);
}

void CardView::OnSelectedForFishingRemoved(model::GameEntity& /*entity*/) {
    qt::setActive(selection_, false);
}

void CardView::OnHiddenCard(model::GameEntity& /*entity*/) {
    model::GameManager* manager = gameManager();
    // A test build never turns the back on, so hidden cards stay readable there.
    if (manager != nullptr && manager->isTestbuild()) return;
    qt::setActive(back_, true);
}

void CardView::OnHiddenCardRemoved(model::GameEntity& /*entity*/) {
    after(kShowFaceDelay, [this] { qt::setActive(back_, false); });
}

void CardView::OnCardAnimation(model::GameEntity& /*entity*/, const std::string& name) {
    if (name == "Card_View_Draw_Bot" || name == "Card_View_Draw_Top") {
        // The punch plays on the inner body, not on the item whose scale startMove tweens, so a
        // draw and a slide can run together.
        if (body_ != nullptr) tweens().punchScale(body_, kPunch, kPunchSeconds, 4);
    } else if (name == "Card_View_Won_Bot" || name == "Card_View_Won_Top") {
        QQuickItem* glow = glow_;
        tweens().fade(glow, 1.0F, kGlowIn, engine::Ease::OutQuad,
                      [this, glow] { tweens().fade(glow, 0.0F, kGlowOut); });
    }
}

void CardView::OnEmptyTable(model::GameEntity& /*entity*/) {
    model::GameEntity* card = entity();
    // Only a jack in a hand: the won ones lie face down on their piles.
    if (card == nullptr || card->hasMid() || card->hasWonByPlayer() || cardNumber() != kJack)
        return;
    qt::setActive(tint_, true);
    if (tint_ != nullptr) tint_->setOpacity(kTintShown);
}

void CardView::OnEmptyTableRemoved(model::GameEntity& /*entity*/) {
    qt::setActive(tint_, false);
}

// Sends at most one request per tap. With no card selected, the tapped card is offered for play;
// with one selected, only table cards count, and whether the card is already marked decides
// between the two fishing requests.
void CardView::OnClicked() {
    model::GameEntity* card = entity();
    if (card == nullptr) return;
    model::Contexts& world = contexts();
    engine::Log& log = engine().log();
    log.info("OnClicked 1");
    // Tested before the turn, so a jack tapped on an empty table is refused whoever's turn it is.
    if (world.game.isEmptyTable() && cardNumber() == kJack) {
        log.info("OnClicked 2");
        log.info("OnClicked 3");
        return;
    }
    // hasTurn comes first because there may be no turn to read yet. Being the player to move is
    // not enough; the turn must also be confirmed.
    const bool myTurn = world.game.hasTurn() && world.game.turn().turnID == self();
    const bool confirmed = world.game.isMyTurnConfirmed();
    log.info(std::string("OnClicked 3.1: ") + yesNo(myTurn) + "/" + yesNo(confirmed));
    if (!myTurn || !confirmed || !world.meta.hasInputService()) return;
    log.info("OnClicked 4");
    model::IInputService& input = *world.meta.inputService().instance;
    model::GameEntity* selected = world.game.selectedCardEntity();
    if (selected == nullptr) {
        log.info("OnClicked 5");
        input.OnCardClickedActionInvoke(cardNumber(), cardType());
        return;
    }
    log.info("OnClicked 6");
    // While a jack is selected, no card is picked for fishing, so further taps end here.
    if (selected->hasCard() && selected->card().cardNumber == kJack) return;
    log.info("OnClicked 7");
    // With a card already selected, a tap on another hand card is ignored.
    if (!card->hasMid()) return;
    if (!card->isSelectedForFishing()) {
        log.info("OnClicked 8");
        input.OnMidCardClickedForFishingActionInvoke(cardNumber(), cardType());
    } else {
        log.info("OnClicked 9");
        input.OnSelectedForFishingCardClickedActionInvoke(cardNumber(), cardType());
    }
}

}  // namespace velmora::rules
