#include "rules/views/table_views.h"

#include <QColor>
#include <QString>
#include <algorithm>

#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "model/game_context.h"
#include "model/game_entity.h"
#include "model/services/game_config_service.h"
#include "platform/qt/scene_objects.h"
#include "rules/views/label_values.h"

namespace velmora::rules {

void TableCanvasView::CreateListener() {
    contexts().game.createEntity().AddGameStartListener(this);
}

void TableCanvasView::OnGameStart(model::GameEntity& /*entity*/) {
    if (auto* view = viewService()) {
        view->SetMenuOff();
        view->SetGameCanvas(true);
    }
}

void TurnView::CreateListener() {
    auto& listener = contexts().game.createEntity();
    listener.AddTurnListener(this);
    listener.AddWinerListener(this);
}

void TurnView::OnTurn(model::GameEntity& /*entity*/, int turnID) {
    qt::setActive(marker_, true);
    if (contexts().game.hasWiner()) return;
    const bool mine = turnID == self();
    QQuickItem* anchor = mine ? bottom_ : top_;
    if (marker_ != nullptr && anchor != nullptr && marker_->parentItem() != nullptr) {
        const QPointF target = marker_->parentItem()->mapFromItem(
            anchor, QPointF((anchor->width() - marker_->width()) / 2,
                            (anchor->height() - marker_->height()) / 2));
        tweens().move(marker_, target, kSlideSeconds);
    }
    auto* view = viewService();
    if (view == nullptr) return;
    if (!mine) {
        view->MyTurnConfirmedActionInvoke(false);
        return;
    }
    // The rules clear the last turn's selections in the next frame. A tap
    // allowed before that would lose its card to the clearing: the card would
    // lie on the table with no move behind it and the turn would never pass.
    // So the turn is confirmed at the start of the next frame, once taps can
    // only reach its end.
    after(0.0F, [this, turnID] {
        model::Contexts& world = contexts();
        if (world.game.hasTurn() && world.game.turn().turnID == turnID && !world.game.hasWiner()) {
            if (auto* service = viewService()) service->MyTurnConfirmedActionInvoke(true);
        }
    });
}

void TurnView::OnWiner(model::GameEntity& /*entity*/, int /*winerPlayerID*/) {
    qt::setActive(marker_, false);
}

void TurnTimerView::CreateListener() {
    contexts().game.createEntity().AddGameTimerListener(this);
}

void TurnTimerView::OnGameTimer(model::GameEntity& entity, float elapsed) {
    // Other clocks, such as the bot's wait for an opponent, are not the turn's.
    if (!entity.hasTurn() || !contexts().meta.hasGameConfigService()) return;
    const int turnTime = contexts().meta.gameConfigService().Service->turnTime();
    const int left = static_cast<int>(static_cast<float>(turnTime) - elapsed);
    // The seconds change once a second, the frames many times as often: a
    // label is written only when its number changes.
    const QVariant seconds(left);
    for (const QVariant& text : texts_) {
        auto* label = text.value<QQuickItem*>();
        if (label != nullptr && label->property("value") != seconds) setValue(label, seconds);
    }
    const float spent = turnTime > 0 ? elapsed / static_cast<float>(turnTime) : 1.0F;
    QColor colour;
    colour.setRgbF(std::clamp(spent, 0.0F, 1.0F), std::clamp(1.0F - spent, 0.0F, 1.0F), 0.0F);
    for (const QVariant& image : images_) {
        if (auto* ring = image.value<QQuickItem*>()) {
            ring->setProperty("fillAmount", 1.0 - static_cast<double>(spent));
            ring->setProperty("color", colour);
        }
    }
}

void DeckView::CreateListener() {
    contexts().game.createEntity().AddRemainingDeckCardsListener(this);
}

int DeckView::dealOf(int cardsInStock) {
    if (cardsInStock > 51) return 0;
    if (cardsInStock >= 40) return 1;
    if (cardsInStock >= 32) return 2;
    if (cardsInStock >= 24) return 3;
    if (cardsInStock >= 16) return 4;
    if (cardsInStock >= 8) return 5;
    return 6;
}

void DeckView::OnRemainingDeckCards(model::GameEntity& /*entity*/, int value) {
    if (const int deal = dealOf(value); deal != 0) setValue(label_, deal);
    // The stock's picture goes with its last card.
    if (stock_ != nullptr) qt::setActive(stock_, value > 0);
}

void NamePlateView::started() {
    auto& listener = contexts().core.createEntity();
    listener.AddPlayerNameListener(this);
    listener.AddOpponentNameListener(this);
    if (contexts().core.hasPlayerName()) setValue(self_, contexts().core.playerName().value);
    if (contexts().core.hasOpponentName())
        setValue(opponent_, contexts().core.opponentName().value);
}

void NamePlateView::OnPlayerName(core_state::CoreEntity& /*entity*/, const std::string& value) {
    setValue(self_, value);
}

void NamePlateView::OnOpponentName(core_state::CoreEntity& /*entity*/, const std::string& value) {
    setValue(opponent_, value);
}

void SoorView::started() {
    SceneListenerView::started();
    // Once, not at every reset: the clearing is the same however often it is heard.
    if (auto* shared = contexts().core.coreAllListenerEntity()) shared->AddOnMainMenuListener(this);
}

void SoorView::CreateListener() {
    auto& listener = contexts().game.createEntity();
    listener.AddPlayer1SoorsListener(this);
    listener.AddPlayer2SoorsListener(this);
    listener.AddWinerListener(this);
}

void SoorView::show(int seat, int value) {
    setValue(seat == self() ? self_ : opponent_, value);
    if (value != 0) playSound(model::SoundClip::soor);
}

void SoorView::clear() {
    setValue(self_, QString());
    setValue(opponent_, QString());
}

void SoorView::OnWiner(model::GameEntity& /*entity*/, int /*winerPlayerID*/) {
    clear();
}

void SoorView::OnOnMainMenu(core_state::CoreEntity& /*entity*/) {
    clear();
}

}  // namespace velmora::rules
