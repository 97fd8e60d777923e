/*
 * Shows how a match ended and what was scored, from listeners that each view registers on an
 * entity of its own. Score events fill labels as they come, and the winner event opens the result
 * panel, copies the final scores and then asks for the reset of the game context. The menu's win
 * count lives in the core context, is loaded from the preferences when absent and is shown again
 * on each return to the menu. The statistics view decides which seat's rows lie above and below
 * when it is opened.
 */
#include "rules/views/result_views.h"

#include <QPointer>
#include <QString>

#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "model/game_context.h"
#include "model/game_entity.h"
#include "platform/engine/engine.h"
#include "platform/qt/scene_objects.h"
#include "rules/views/label_values.h"
#include "shell/services/prefs_keys.h"

namespace velmora::rules {

namespace {
const std::string kWinKey{shell::PrefsKeys::GiveMyWinKey()};
const QString kDash = QStringLiteral("-");
}  // namespace

void MatchFinishView::CreateListener() {
    contexts().game.createEntity().AddMatchFinishListener(this);
}

// The wait of kShownSeconds is counted from the start of the fade in, so the time at full opacity
// is shorter by that fade.
void MatchFinishView::OnMatchFinish(model::GameEntity& /*entity*/) {
    QQuickItem* banner = banner_;
    if (banner == nullptr) return;
    // Made transparent before it is activated, so the banner does not flash at full opacity ahead
    // of the fade.
    banner->setOpacity(0);
    qt::setActive(banner, true);
    tweens().fade(banner, 1.0F, kFadeSeconds);
    after(kShownSeconds, [this, banner] {
        // The banner is deactivated only when the fade out has ended; doing it earlier would cut
        // the fade short.
        tweens().fade(banner, 0.0F, kFadeSeconds, engine::Ease::OutQuad,
                      [banner] { qt::setActive(banner, false); });
    });
}

void WinerView::CreateListener() {
    auto& listener = contexts().game.createEntity();
    listener.AddWinerListener(this);
    listener.AddGameStartListener(this);
    listener.AddPlayer1AcesListener(this);
    listener.AddPlayer2AcesListener(this);
    listener.AddPlayer1JacksListener(this);
    listener.AddPlayer2JacksListener(this);
    listener.AddHaftKhajListener(this);
    listener.AddDahLooListener(this);
    listener.AddDoLooListener(this);
    listener.AddPlayer1SoorsListener(this);
    listener.AddPlayer2SoorsListener(this);
}

// Any seat but 1 reads the second list. A list too short for the line gives null, which setValue
// ignores.
QQuickItem* WinerView::label(int seat, Line line) const {
    const QVariantList& labels = seat == 1 ? player1_ : player2_;
    return line < labels.size() ? labels[line].value<QQuickItem*>() : nullptr;
}

void WinerView::show(int seat, Line line, const QVariant& value) const {
    QQuickItem* text = label(seat, line);
    qt::setActive(text, true);
    setValue(text, value);
}

// Gives the points to the seat that holds the line and a dash to the other. For seat 2 and 3
// points, seat 2 shows 3 and seat 1 shows the dash; any seat but 1 is taken as 2.
void WinerView::holder(Line line, int seat, int points) const {
    setValue(label(1, line), QString());
    setValue(label(2, line), QString());
    const int held = seat == 1 ? 1 : 2;
    show(held, line, points);
    show(held == 1 ? 2 : 1, line, kDash);
}

// The line is worth a fixed 7 points, so the number of cards in the event is not shown.
void WinerView::OnHaftKhaj(model::GameEntity& /*entity*/, int playerID, int /*numberOfKhajs*/) {
    const int held = playerID == 1 ? 1 : 2;
    show(held, Khaj, 7);
    show(held == 1 ? 2 : 1, Khaj, kDash);
}

// The event carries a count and the label shows points, five for each: a value of 3 shows 15.
void WinerView::OnPlayer1Soors(model::GameEntity& /*entity*/, int value) {
    show(1, Soor, 5 * value);
}

void WinerView::OnPlayer2Soors(model::GameEntity& /*entity*/, int value) {
    show(2, Soor, 5 * value);
}

// Only hides the panel; its labels keep their text until later events overwrite them.
void WinerView::OnGameStart(model::GameEntity& /*entity*/) {
    qt::setActive(panel_, false);
}

void WinerView::setVideo(bool tappable, qreal alpha) const {
    if (video_ == nullptr) return;
    video_->setEnabled(tappable);
    video_->setOpacity(alpha);
}

// Two viewpoints are mixed here: winner and loser marks go by seat, while the shine, the sound and
// the reward video depend on whether the local player won. The scores are copied before the reset
// is requested, as they live in the context that it clears.
void WinerView::OnWiner(model::GameEntity& /*entity*/, int winerPlayerID) {
    model::Contexts& world = contexts();
    if (panel_ != nullptr) {
        panel_->setOpacity(0);
        qt::setActive(panel_, true);
        tweens().fade(panel_, 1.0F, kShowSeconds);
    }
    const bool oneWins = winerPlayerID == 1;
    qt::setActive(winner1_, oneWins);
    qt::setActive(loser2_, oneWins);
    qt::setActive(winner2_, !oneWins);
    qt::setActive(loser1_, !oneWins);
    const bool selfIsOne = self() == 1;
    // Pairs each avatar with the anchor of its seat: the local one goes to anchor1_ when the local
    // player is seat 1, otherwise to anchor2_.
    for (auto [avatar, anchor] : {std::pair{selfAvatar_, selfIsOne ? anchor1_ : anchor2_},
                                  std::pair{opAvatar_, selfIsOne ? anchor2_ : anchor1_}}) {
        if (avatar == nullptr || anchor == nullptr) continue;
        // The parent is set first because a position is relative to it. An avatar 120 wide in an
        // anchor 200 wide is centred at x = 40.
        avatar->setParentItem(anchor);
        avatar->setPosition(QPointF((anchor->width() - avatar->width()) / 2,
                                    (anchor->height() - avatar->height()) / 2));
    }
    const bool won = winerPlayerID == self();
    qt::setActive(shine_, won);
    setVideo(won, won ? 1.0 : kDimmed);
    playSound(won ? model::SoundClip::win : model::SoundClip::lose);
    if (world.game.hasPlayer1Score()) show(1, Score, world.game.player1Score().value);
    if (world.game.hasPlayer2Score()) show(2, Score, world.game.player2Score().value);
    // The panel keeps these values over the reset at the end of this frame.
    world.core.createEntity().isResetGameContext(true);
}

void WinerView::OnDoubleRewardVideoClicked() {
    // The callback can come after the view has been destroyed. The guarded pointer is null by
    // then, and neither the credit nor the button is touched.
    QPointer<WinerView> view(this);
    contexts().core.createEntity().AddPlayVideoAd([view] {
        if (view.isNull()) return;
        view->contexts().core.createEntity().AddIncreaseCredit(kDoubleReward);
        view->setVideo(false, kDimmed);
    });
}

void WinPanelMono::enabled() {
    contexts().core.isOnWinnerPanel(true);
    // While firstTime_ is set, enabling only clears it and raises no enableEvent. The core flag
    // above is set even then, and disabled() has no such exception.
    if (firstTime_) {
        firstTime_ = false;
        return;
    }
    emit enableEvent();
}

void WinPanelMono::disabled() {
    contexts().core.isOnWinnerPanel(false);
    emit disableEvent();
}

void WinView::started() {
    auto& listener = contexts().core.createEntity();
    listener.AddMyWinsListener(this);
    listener.AddOnMainMenuListener(this);
    // The menu may have been shown before this view could hear of it.
    if (contexts().core.isOnMainMenu()) OnOnMainMenu(*contexts().core.onMainMenuEntity());
}

void WinView::OnMyWins(core_state::CoreEntity& /*entity*/, int value) {
    setValue(label_, value);
}

void WinView::OnOnMainMenu(core_state::CoreEntity& /*entity*/) {
    model::Contexts& world = contexts();
    if (world.core.hasMyWins()) {
        const int wins = world.core.myWins().value;
        // Steps the count down and back, for example 12, 11, 12, so that listeners get a change
        // although the total stays the same.
        world.core.ReplaceMyWins(wins - 1);
        world.core.ReplaceMyWins(wins);
    } else {
        // With no count in the context yet, the stored one is loaded; later visits use the
        // context's value and do not read the preferences.
        world.core.SetMyWins(engine().preferences().getInt(kWinKey));
    }
    // The return to the menu resets the table at the end of this frame, which
    // drops the events of the lines above; the label shows the count itself.
    setValue(label_, world.core.myWins().value);
}

void IngameStatisticsView::CreateListener() {
    auto& listener = contexts().game.createEntity();
    listener.AddPlayer1AcesListener(this);
    listener.AddPlayer2AcesListener(this);
    listener.AddPlayer1JacksListener(this);
    listener.AddPlayer2JacksListener(this);
    listener.AddDahLooListener(this);
    listener.AddDoLooListener(this);
    listener.AddPlayer1ClubsListener(this);
    listener.AddPlayer2ClubsListener(this);
    listener.AddOnIngameStatisticsClickedListener(this);
    listener.AddGameStartListener(this);
}

// One statistic can have several labels, and all in the list get the same value.
void IngameStatisticsView::fill(const QVariantList& labels, const QVariant& value) {
    for (const QVariant& text : labels) setValue(text.value<QQuickItem*>(), value);
}

void IngameStatisticsView::showAll(const QVariantList& rows, bool shown) {
    for (const QVariant& row : rows) qt::setActive(row.value<QQuickItem*>(), shown);
}

// The holder's labels get a plus and the other seat's a dash; any id but 1 counts as seat 2.
void IngameStatisticsView::OnDahLoo(model::GameEntity& /*entity*/, int playerID) {
    fill(playerID == 1 ? ten1_ : ten2_, QStringLiteral("+"));
    fill(playerID == 1 ? ten2_ : ten1_, kDash);
}

void IngameStatisticsView::OnDoLoo(model::GameEntity& /*entity*/, int playerID) {
    fill(playerID == 1 ? two1_ : two2_, QStringLiteral("+"));
    fill(playerID == 1 ? two2_ : two1_, kDash);
}

// Clears the marks of the last match; these two lines then stay dashes until their events name a
// holder.
void IngameStatisticsView::OnGameStart(model::GameEntity& /*entity*/) {
    for (const QVariantList* labels : {&ten1_, &ten2_, &two2_, &two1_}) fill(*labels, kDash);
}

// Offline and bot games skip the seat lookup and treat the local player as seat 2. In other games
// an unknown seat leaves the rows as they are. For a local seat 1, bot1_ and top2_ are shown and
// the other two lists hidden.
void IngameStatisticsView::OnOnIngameStatisticsClicked(model::GameEntity& /*entity*/) {
    model::Contexts& world = contexts();
    bool selfIsOne = false;
    if (!world.game.isOfflineGame() && !world.game.isVsBotGame()) {
        if (!world.core.hasSelf()) return;
        selfIsOne = world.core.self().playerID == 1;
    }
    // The local seat's values below, the opponent's above.
    showAll(top1_, !selfIsOne);
    showAll(top2_, selfIsOne);
    showAll(bot1_, selfIsOne);
    showAll(bot2_, !selfIsOne);
}

}  // namespace velmora::rules
