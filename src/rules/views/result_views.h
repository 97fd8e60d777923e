/*
 * Shows how a match stands and how it ended: a finish banner, the result panel, the statistics
 * panel and the win count of the menu. The views of the match derive from SceneListenerView, whose
 * started() puts them on the view service's list, so that CreateListener runs at start and after
 * every reset of the table. Once attached, they receive values through their On callbacks and pass
 * them to QML items that were handed in as required properties. The win count and WinPanelMono are
 * plain TableViews and take no part in that cycle.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QVariantList>

#include "core_state/core_listeners.h"
#include "model/game_listeners.h"
#include "rules/views/table_views.h"

namespace velmora::rules {

// The banner that tells that the match is over, shown while the result waits.
class MatchFinishView : public velmora::rules::SceneListenerView,
                        public model::IMatchFinishListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* matchFinishCnvs MEMBER banner_ REQUIRED)

  public:
    static constexpr float kFadeSeconds = 0.3F;
    static constexpr float kShownSeconds = 2.4F;
    using SceneListenerView::SceneListenerView;
    // Can run many times in the life of one view, because the list joined in started() is called
    // again after each reset.
    void CreateListener() override;
    void OnMatchFinish(model::GameEntity& entity) override;

  private:
    // The MEMBER property lets QML write this field directly, with no setter in between. REQUIRED
    // makes QML refuse to create the view when the property is not given, but it does not rule out
    // an explicit null.
    QQuickItem* banner_ = nullptr;
};

// The result panel: every scoring line of both seats, the winner, the avatars
// and the double-reward video. Showing it asks for the reset of the table.
class WinerView : public velmora::rules::SceneListenerView,
                  public model::IWinerListener,
                  public model::IGameStartListener,
                  public model::IPlayer1AcesListener,
                  public model::IPlayer2AcesListener,
                  public model::IPlayer1JacksListener,
                  public model::IPlayer2JacksListener,
                  public model::IHaftKhajListener,
                  public model::IDahLooListener,
                  public model::IDoLooListener,
                  public model::IPlayer1SoorsListener,
                  public model::IPlayer2SoorsListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* winPanel MEMBER panel_ REQUIRED)
    // Per seat, in this order: khaj, ace, jack, dah loo, do loo, soor, score.
    Q_PROPERTY(QVariantList player1Texts MEMBER player1_ REQUIRED)
    Q_PROPERTY(QVariantList player2Texts MEMBER player2_ REQUIRED)
    Q_PROPERTY(QQuickItem* player1Winner MEMBER winner1_ REQUIRED)
    Q_PROPERTY(QQuickItem* player1Loser MEMBER loser1_ REQUIRED)
    Q_PROPERTY(QQuickItem* player2Winner MEMBER winner2_ REQUIRED)
    Q_PROPERTY(QQuickItem* player2Loser MEMBER loser2_ REQUIRED)
    Q_PROPERTY(QQuickItem* selfAvatar MEMBER selfAvatar_ REQUIRED)
    Q_PROPERTY(QQuickItem* opAvatar MEMBER opAvatar_ REQUIRED)
    Q_PROPERTY(QQuickItem* player1AvatarAnchor MEMBER anchor1_ REQUIRED)
    Q_PROPERTY(QQuickItem* player2AvatarAnchor MEMBER anchor2_ REQUIRED)
    Q_PROPERTY(QQuickItem* vidButton MEMBER video_ REQUIRED)
    Q_PROPERTY(QQuickItem* vidShineParticle MEMBER shine_ REQUIRED)

  public:
    static constexpr int kDoubleReward = 9;
    static constexpr float kShowSeconds = 0.3F;
    static constexpr qreal kDimmed = 0.7;
    // The values follow the order of player1Texts and player2Texts, from Khaj at 0 to Score at 6,
    // so each list needs seven labels. A value put in the middle moves all later ones, and the
    // lists in QML must then change with it.
    enum Line { Khaj, Ace, Jack, DahLoo, DoLoo, Soor, Score };

    using SceneListenerView::SceneListenerView;
    // Deriving from a listener interface does not bring any calls by itself. As in
    // SoorView::CreateListener, each interface needs its own Add call on an entity, so a new base
    // class above also needs a new line there.
    void CreateListener() override;
    void OnWiner(model::GameEntity& entity, int winerPlayerID) override;
    void OnGameStart(model::GameEntity& entity) override;
    // The seat is the player number of the match, 1 or 2, and not "self" or "opponent". The count
    // arrives ready and goes to the label as it is.
    void OnPlayer1Aces(model::GameEntity&, int value) override { show(1, Ace, value); }
    void OnPlayer2Aces(model::GameEntity&, int value) override { show(2, Ace, value); }
    void OnPlayer1Jacks(model::GameEntity&, int value) override { show(1, Jack, value); }
    void OnPlayer2Jacks(model::GameEntity&, int value) override { show(2, Jack, value); }
    void OnHaftKhaj(model::GameEntity&, int playerID, int numberOfKhajs) override;
    // One callback serves both seats, as playerID names the holder, and the points are fixed here.
    // With playerID 2 this becomes holder(DahLoo, 2, 3), and the do loo for the same seat becomes
    // holder(DoLoo, 2, 2).
    void OnDahLoo(model::GameEntity&, int playerID) override { holder(DahLoo, playerID, 3); }
    void OnDoLoo(model::GameEntity&, int playerID) override { holder(DoLoo, playerID, 2); }
    void OnPlayer1Soors(model::GameEntity&, int value) override;
    void OnPlayer2Soors(model::GameEntity&, int value) override;

    // Q_INVOKABLE lets QML call this by name. A rename still compiles in C++ and shows up only
    // when the QML handler runs.
    Q_INVOKABLE void OnDoubleRewardVideoClicked();

  private:
    QQuickItem* label(int seat, Line line) const;
    // Taking a QVariant lets one helper accept a number or a text. It can be const because the
    // label items change, not the view.
    void show(int seat, Line line, const QVariant& value) const;
    // Seat and points are both int, so swapping them compiles without an error. The line comes
    // first here but second in show().
    void holder(Line line, int seat, int points) const;
    void setVideo(bool tappable, qreal alpha) const;

    // These are plain pointers: the view does not own the items, and a pointer does not turn null
    // when its item is destroyed. The items must therefore live as long as the view uses them.
    QQuickItem* panel_ = nullptr;
    // The entries are QVariants filled by QML. Converting one that holds no QQuickItem gives a
    // null pointer.
    QVariantList player1_;
    QVariantList player2_;
    QQuickItem* winner1_ = nullptr;
    QQuickItem* loser1_ = nullptr;
    QQuickItem* winner2_ = nullptr;
    QQuickItem* loser2_ = nullptr;
    QQuickItem* selfAvatar_ = nullptr;
    QQuickItem* opAvatar_ = nullptr;
    QQuickItem* anchor1_ = nullptr;
    QQuickItem* anchor2_ = nullptr;
    QQuickItem* video_ = nullptr;
    QQuickItem* shine_ = nullptr;
};

// On the result panel: tells the rest of the game whether it is showing.
class WinPanelMono : public velmora::rules::TableView {
    Q_OBJECT
    QML_ELEMENT
  public:
    using TableView::TableView;

  signals:
    // QML handles this signal under the name onEnableEvent, so renaming it also breaks handlers
    // there.
    void enableEvent();
    void disableEvent();

  protected:
    void enabled() override;
    void disabled() override;

  private:
    // Belongs to the view object, not to the match: this class is no scene listener, so a reset of
    // the table does not reach it through CreateListener.
    bool firstTime_ = true;
};

// The local player's win count in the main menu.
class WinView : public velmora::rules::TableView,
                public core_state::IMyWinsListener,
                public core_state::IOnMainMenuListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* winText MEMBER label_ REQUIRED)

  public:
    using TableView::TableView;
    void OnMyWins(core_state::CoreEntity& entity, int value) override;
    // The doubled "On" is intended: the event itself is called OnMainMenu and the listener method
    // adds its own prefix. The name must match the interface exactly to override it.
    void OnOnMainMenu(core_state::CoreEntity& entity) override;

  protected:
    // Replaces the CreateListener step, which is not called for a plain TableView. Listeners of
    // the core world are attached once here, as in NamePlateView.
    void started() override;

  private:
    QQuickItem* label_ = nullptr;
};

// The statistics panel of a running match: clubs, aces, jacks, the ten of
// diamonds and the two of clubs of both seats, the local seat's row below.
class IngameStatisticsView : public velmora::rules::SceneListenerView,
                             public model::IPlayer1AcesListener,
                             public model::IPlayer2AcesListener,
                             public model::IPlayer1JacksListener,
                             public model::IPlayer2JacksListener,
                             public model::IDahLooListener,
                             public model::IDoLooListener,
                             public model::IPlayer1ClubsListener,
                             public model::IPlayer2ClubsListener,
                             public model::IOnIngameStatisticsClickedListener,
                             public model::IGameStartListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList player1JacksTexts MEMBER jacks1_ REQUIRED)
    Q_PROPERTY(QVariantList player2JacksTexts MEMBER jacks2_ REQUIRED)
    Q_PROPERTY(QVariantList player1AcesTexts MEMBER aces1_ REQUIRED)
    Q_PROPERTY(QVariantList player2AcesTexts MEMBER aces2_ REQUIRED)
    Q_PROPERTY(QVariantList player1TenTexts MEMBER ten1_ REQUIRED)
    Q_PROPERTY(QVariantList player2TenTexts MEMBER ten2_ REQUIRED)
    Q_PROPERTY(QVariantList player1TwoTexts MEMBER two1_ REQUIRED)
    Q_PROPERTY(QVariantList player2TwoTexts MEMBER two2_ REQUIRED)
    Q_PROPERTY(QVariantList player1ClubsTexts MEMBER clubs1_ REQUIRED)
    Q_PROPERTY(QVariantList player2ClubsTexts MEMBER clubs2_ REQUIRED)
    Q_PROPERTY(QVariantList player1TopTexts MEMBER top1_ REQUIRED)
    Q_PROPERTY(QVariantList player2TopTexts MEMBER top2_ REQUIRED)
    Q_PROPERTY(QVariantList player1BotTexts MEMBER bot1_ REQUIRED)
    Q_PROPERTY(QVariantList player2BotTexts MEMBER bot2_ REQUIRED)

  public:
    using SceneListenerView::SceneListenerView;
    void CreateListener() override;
    // Filling goes by player number alone and does not ask which seat is local: player 1's aces go
    // to aces1_ on both phones. The whole list is passed, so one figure can stand in several
    // labels.
    void OnPlayer1Aces(model::GameEntity&, int value) override { fill(aces1_, value); }
    void OnPlayer2Aces(model::GameEntity&, int value) override { fill(aces2_, value); }
    void OnPlayer1Jacks(model::GameEntity&, int value) override { fill(jacks1_, value); }
    void OnPlayer2Jacks(model::GameEntity&, int value) override { fill(jacks2_, value); }
    void OnPlayer1Clubs(model::GameEntity&, int value) override { fill(clubs1_, value); }
    void OnPlayer2Clubs(model::GameEntity&, int value) override { fill(clubs2_, value); }
    void OnDahLoo(model::GameEntity&, int playerID) override;
    void OnDoLoo(model::GameEntity&, int playerID) override;
    // Answers the tap that InputService::OnIngameStatisticsClickedActionInvoke turns into a
    // flagged entity in the game world.
    void OnOnIngameStatisticsClicked(model::GameEntity& entity) override;
    void OnGameStart(model::GameEntity& entity) override;

  private:
    static void fill(const QVariantList& labels, const QVariant& value);
    static void showAll(const QVariantList& rows, bool shown);

    QVariantList jacks1_, jacks2_, aces1_, aces2_, ten1_, ten2_, two1_, two2_, clubs1_, clubs2_;
    // Each player has a list for the upper and one for the lower place, since the local seat is
    // shown below and may be player 1 or 2.
    QVariantList top1_, top2_, bot1_, bot2_;
};

}  // namespace velmora::rules
