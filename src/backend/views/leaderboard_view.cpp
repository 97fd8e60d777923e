/*
 * Turns header clicks and refresh taps into request entities, and the answers into rows for QML. A
 * request carries only a board name. Its answer comes back through the listener callbacks, which
 * store it under a board index and emit boardsChanged. The listeners are attached in started, so
 * no answer can reach the view before that has run.
 */
#include "backend/views/leaderboard_view.h"

#include "core_state/core_components.h"
#include "platform/engine/engine.h"

namespace velmora::backend {

namespace {
constexpr float kHeaderFade = 3.0F;
constexpr float kDimmedHeader = 0.2F;
constexpr float kRefreshRest = 5.0F;
// The position here is the board index shared by the header array, rows_, own_ and the fill calls.
// Reordering the names alone would light the wrong header.
constexpr std::array<const char*, 3> kBoards{"WinKey", "WeeklyWins", "DailyWins"};

// Gives the index of a board name, so "DailyWins" is 2, and -1 for a name that is not in kBoards.
int boardOf(const std::string& name) {
    for (std::size_t i = 0; i < kBoards.size(); ++i) {
        if (name == kBoards[i]) return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

// The shared pointer is cleared only if it still points to this view, so one that registered later
// keeps its place. hasWorld goes first because screens() dereferences the host.
LeaderboardView::~LeaderboardView() {
    if (hasWorld()) {
        if (BackendScreens* all = screens(); all != nullptr && all->leaderboard == this) {
            all->leaderboard = nullptr;
        }
    }
}

void LeaderboardView::started() {
    if (BackendScreens* all = screens()) all->leaderboard = this;
    // One entity carries all nine listeners, which makes this view the receiver of both the
    // loading events and the answers.
    auto& listener = contexts().core.createEntity();
    listener.AddLeaderboardLoadingListener(this);
    listener.AddLeaderboardLoadingRemovedListener(this);
    listener.AddMyWinsLeaderboardListener(this);
    listener.AddWinsLeaderboardListener(this);
    listener.AddLeaderboardRefreshListener(this);
    listener.AddMyDailyLeaderboardListener(this);
    listener.AddMyWeeklyLeaderboardListener(this);
    listener.AddDailyLeaderboardListener(this);
    listener.AddWeeklyLeaderboardListener(this);
}

QVariantList LeaderboardView::rows() const {
    QVariantList all;
    for (const auto& board : rows_) all.push_back(board);
    return all;
}

QVariantList LeaderboardView::ownRows() const {
    QVariantList all;
    for (const auto& own : own_) all.push_back(own);
    return all;
}

void LeaderboardView::openPanel() {
    BackendView::openPanel(leaderboardPanel_);
}

void LeaderboardView::OnHeadersClicked(const QString& statisticName) {
    OnHeadersClicked(statisticName.toStdString());
}

// For "WeeklyWins" the board is 1: the weekly header fades to 1.0 and the other two to 0.2. An
// unknown name leaves the headers and shownName_ alone but is still requested.
void LeaderboardView::OnHeadersClicked(const std::string& statisticName) {
    const int board = boardOf(statisticName);
    if (board >= 0) {
        shownName_ = statisticName;
        const std::array<QQuickItem*, 3> headers{allTimeHeader_, weeklyHeader_, dailyHeader_};
        for (int i = 0; i < 3; ++i) {
            if (headers[static_cast<std::size_t>(i)] != nullptr) {
                tweens().fade(headers[static_cast<std::size_t>(i)],
                              i == board ? 1.0F : kDimmedHeader, kHeaderFade);
            }
        }
    }
    contexts().core.createEntity().AddGetLeaderboardFromPlayfab(statisticName);
}

void LeaderboardView::Refresh() {
    // A disabled button means the rest is still running. The login check comes before the button
    // is disabled, so a tap before login does not start a rest.
    if (refreshButton_ != nullptr && !refreshButton_->isEnabled()) return;
    core_state::CoreEntity* backend = contexts().core.playfabEntity();
    if (backend == nullptr || !backend->isPlayfabAuthenticate()) return;
    if (refreshButton_ != nullptr) {
        refreshButton_->setEnabled(false);
        after(kRefreshRest, [button = refreshButton_] { button->setEnabled(true); });
    }
    // The board shown is asked for again; its answer closes the loading panel.
    contexts().core.createEntity().AddGetLeaderboardFromPlayfab(shownName_);
}

void LeaderboardView::OnLeaderboardLoading(core_state::CoreEntity& /*entity*/) {
    // The base class is named because this class's own openPanel() hides the static one that takes
    // a panel.
    BackendView::openPanel(loadingPanel_);
}

void LeaderboardView::OnLeaderboardLoadingRemoved(core_state::CoreEntity& /*entity*/) {
    closePanel(loadingPanel_);
}

void LeaderboardView::OnLeaderboardRefresh(core_state::CoreEntity& /*entity*/) {
    // Before the login nothing is asked for, so nothing would close it.
    core_state::CoreEntity* backend = contexts().core.playfabEntity();
    if (backend != nullptr && backend->isPlayfabAuthenticate())
        BackendView::openPanel(loadingPanel_);
}

// Reads only the first entry of the answer. Position counts from zero, so Position 0 is shown as
// rank 1. A null or empty answer gives dashes.
void LeaderboardView::fillOwnRow(int board, const Around& result) {
    QVariantMap row;
    row["name"] = QStringLiteral("You");
    if (result && !result->Leaderboard.empty()) {
        const auto& first = result->Leaderboard.front();
        row["score"] = QString::number(first.StatValue);
        row["rank"] = QString::number(first.Position + 1);
    } else {
        // No value on this board yet: no rank to show.
        row["score"] = QStringLiteral("-");
        row["rank"] = QStringLiteral("-");
    }
    own_[static_cast<std::size_t>(board)] = row;
    emit boardsChanged();
}

// Also makes this board the shown section, so the section changes when the answer arrives and not
// at the click. A null answer replaces the old rows with an empty list.
void LeaderboardView::fillTop(int board, const Top& result) {
    shown_ = board;
    QVariantList list;
    if (result) {
        for (const auto& entry : result->Leaderboard) {
            QVariantMap row;
            row["name"] = entry.DisplayName ? QString::fromStdString(*entry.DisplayName)
                                            : QStringLiteral("Guest Player");
            // Lets QML tell a player without a name from one who is really called "Guest Player".
            row["guest"] = !entry.DisplayName.has_value();
            row["score"] = QString::number(entry.StatValue);
            row["rank"] = QString::number(entry.Position + 1);
            list.push_back(row);
        }
    }
    rows_[static_cast<std::size_t>(board)] = list;
    emit boardsChanged();
}

// The three own-row answers leave shown_ alone; only the top lists below switch the section.
void LeaderboardView::OnMyWinsLeaderboard(core_state::CoreEntity&, const Around& result) {
    fillOwnRow(0, result);
}
void LeaderboardView::OnMyWeeklyLeaderboard(core_state::CoreEntity&, const Around& result) {
    fillOwnRow(1, result);
}
void LeaderboardView::OnMyDailyLeaderboard(core_state::CoreEntity&, const Around& result) {
    fillOwnRow(2, result);
}
void LeaderboardView::OnWinsLeaderboard(core_state::CoreEntity&, const Top& result) {
    fillTop(0, result);
}
void LeaderboardView::OnWeeklyLeaderboard(core_state::CoreEntity&, const Top& result) {
    fillTop(1, result);
}
void LeaderboardView::OnDailyLeaderboard(core_state::CoreEntity&, const Top& result) {
    fillTop(2, result);
}

}  // namespace velmora::backend
