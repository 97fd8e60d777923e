/*
 * Declares a QML element that is both a screen for the systems to call and a listener for
 * leaderboard answers. QML hands in the panels, headers and button as required properties, and
 * reads the results through three properties that share one change signal. Clicks send requests
 * out, and the callbacks bring the answers in. The requested name and the shown section are kept
 * apart, so they can differ while an answer is pending.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <array>

#include "backend/views/backend_view.h"
#include "core_state/core_listeners.h"

namespace velmora::backend {

// The leaderboard panel: three boards (all-time wins, weekly and daily points),
// each with the player's own row and the top twenty.
class LeaderboardView : public velmora::backend::BackendView,
                        public LeaderboardScreen,
                        public core_state::ILeaderboardLoadingListener,
                        public core_state::ILeaderboardLoadingRemovedListener,
                        public core_state::IMyWinsLeaderboardListener,
                        public core_state::IWinsLeaderboardListener,
                        public core_state::ILeaderboardRefreshListener,
                        public core_state::IMyDailyLeaderboardListener,
                        public core_state::IMyWeeklyLeaderboardListener,
                        public core_state::IDailyLeaderboardListener,
                        public core_state::IWeeklyLeaderboardListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* leaderboardPanel MEMBER leaderboardPanel_ REQUIRED)
    Q_PROPERTY(QObject* loadingPanel MEMBER loadingPanel_ REQUIRED)
    Q_PROPERTY(QQuickItem* refreshButton MEMBER refreshButton_ REQUIRED)
    Q_PROPERTY(QQuickItem* allTimeWinsHeader MEMBER allTimeHeader_ REQUIRED)
    Q_PROPERTY(QQuickItem* weeklyPointsHeader MEMBER weeklyHeader_ REQUIRED)
    Q_PROPERTY(QQuickItem* dailyPointsHeader MEMBER dailyHeader_ REQUIRED)
    // The section shown: 0 all-time wins, 1 weekly points, 2 daily points.
    Q_PROPERTY(int shownSection READ shownSection NOTIFY boardsChanged)
    // Per board, its rows ({rank, name, score}) and its own row.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY boardsChanged)
    Q_PROPERTY(QVariantList ownRows READ ownRows NOTIFY boardsChanged)

  public:
    using Around = std::shared_ptr<const core_state::GetLeaderboardAroundPlayerResult>;
    using Top = std::shared_ptr<const core_state::GetLeaderboardResult>;
    using BackendView::BackendView;
    // Takes the view out of the shared screens, so that no system is left with a pointer to it.
    ~LeaderboardView() override;

    int shownSection() const { return shown_; }
    // Builds a list of three lists in board order, so QML reads the weekly rows at index 1.
    QVariantList rows() const;
    QVariantList ownRows() const;

    void openPanel() override;
    // QML passes a QString; this overload converts it and forwards to the one the systems use.
    Q_INVOKABLE void OnHeadersClicked(const QString& statisticName);
    void OnHeadersClicked(const std::string& statisticName) override;
    // Asks again for the board shown, once logged in; the button rests 5 s.
    Q_INVOKABLE void Refresh();

    void OnLeaderboardLoading(core_state::CoreEntity& entity) override;
    void OnLeaderboardLoadingRemoved(core_state::CoreEntity& entity) override;
    // Opens the loading panel only when logged in, unlike OnLeaderboardLoading, which opens it in
    // any case.
    void OnLeaderboardRefresh(core_state::CoreEntity& entity) override;
    void OnMyWinsLeaderboard(core_state::CoreEntity& entity, const Around& result) override;
    void OnMyWeeklyLeaderboard(core_state::CoreEntity& entity, const Around& result) override;
    void OnMyDailyLeaderboard(core_state::CoreEntity& entity, const Around& result) override;
    void OnWinsLeaderboard(core_state::CoreEntity& entity, const Top& result) override;
    void OnWeeklyLeaderboard(core_state::CoreEntity& entity, const Top& result) override;
    void OnDailyLeaderboard(core_state::CoreEntity& entity, const Top& result) override;

  signals:
    // One signal serves the section, the rows and the own rows, so a change to one makes bindings
    // to all three read again.
    void boardsChanged();

  protected:
    void started() override;

  private:
    // The board must be 0, 1 or 2, as it indexes the arrays below without a check.
    void fillOwnRow(int board, const Around& result);
    void fillTop(int board, const Top& result);

    // These pointers are set from QML and start as null, so the code checks them before use.
    QObject* leaderboardPanel_ = nullptr;
    QObject* loadingPanel_ = nullptr;
    QQuickItem* refreshButton_ = nullptr;
    QQuickItem* allTimeHeader_ = nullptr;
    QQuickItem* weeklyHeader_ = nullptr;
    QQuickItem* dailyHeader_ = nullptr;
    std::array<QVariantList, 3> rows_;
    std::array<QVariantMap, 3> own_;
    // Set by fillTop when a top list arrives.
    int shown_ = 0;
    // Set by a click on a known header and sent again by Refresh. It starts as the name of board
    // 0, to match shown_.
    std::string shownName_ = "WinKey";
};

}  // namespace velmora::backend
