#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QVariantList>

#include "core_state/core_listeners.h"
#include "model/game_listeners.h"
#include "model/scene_listener.h"
#include "rules/views/table_view.h"

namespace velmora::rules {

// A table view that attaches its Game listeners at start and after every reset.
class SceneListenerView : public velmora::rules::TableView, public model::ISceneListener {
    Q_OBJECT
  public:
    using TableView::TableView;

  protected:
    void started() override { registerSceneListener(*this); }
};

// Shows the table and fades the menu out when a match begins.
class TableCanvasView : public velmora::rules::SceneListenerView, public model::IGameStartListener {
    Q_OBJECT
    QML_ELEMENT
  public:
    using SceneListenerView::SceneListenerView;
    void CreateListener() override;
    void OnGameStart(model::GameEntity& entity) override;
};

// The turn marker: beside the seat to move. It tells the table whether the
// local seat may play now.
class TurnView : public velmora::rules::SceneListenerView,
                 public model::ITurnListener,
                 public model::IWinerListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* marker MEMBER marker_ REQUIRED)
    Q_PROPERTY(QQuickItem* botAnchor MEMBER bottom_ REQUIRED)
    Q_PROPERTY(QQuickItem* topAnchor MEMBER top_ REQUIRED)

  public:
    static constexpr float kSlideSeconds = 0.25F;
    using SceneListenerView::SceneListenerView;
    void CreateListener() override;
    void OnTurn(model::GameEntity& entity, int turnID) override;
    void OnWiner(model::GameEntity& entity, int winerPlayerID) override;

  private:
    QQuickItem* marker_ = nullptr;
    QQuickItem* bottom_ = nullptr;
    QQuickItem* top_ = nullptr;
};

// The turn clock: seconds left and a ring that shrinks and reddens.
class TurnTimerView : public velmora::rules::SceneListenerView, public model::IGameTimerListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList timerTexts MEMBER texts_ REQUIRED)
    Q_PROPERTY(QVariantList turnTimerImages MEMBER images_ REQUIRED)

  public:
    using SceneListenerView::SceneListenerView;
    void CreateListener() override;
    void OnGameTimer(model::GameEntity& entity, float elapsed) override;

  private:
    QVariantList texts_;
    QVariantList images_;
};

// The deal label: which of the six deals is being played.
class DeckView : public velmora::rules::SceneListenerView,
                 public model::IRemainingDeckCardsListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* deckText MEMBER label_ REQUIRED)
    Q_PROPERTY(QQuickItem* stockPicture MEMBER stock_)

  public:
    using SceneListenerView::SceneListenerView;
    void CreateListener() override;
    void OnRemainingDeckCards(model::GameEntity& entity, int value) override;
    // 1 to 5 for the first five deals, 6 for the last, 0 to keep the label.
    static int dealOf(int cardsInStock);

  private:
    QQuickItem* label_ = nullptr;
    QQuickItem* stock_ = nullptr;
};

// The players' names on their plates; a peer's name is plain text.
class NamePlateView : public velmora::rules::TableView,
                      public core_state::IPlayerNameListener,
                      public core_state::IOpponentNameListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* selfName MEMBER self_ REQUIRED)
    Q_PROPERTY(QQuickItem* opponentName MEMBER opponent_ REQUIRED)

  public:
    using TableView::TableView;
    void OnPlayerName(core_state::CoreEntity& entity, const std::string& value) override;
    void OnOpponentName(core_state::CoreEntity& entity, const std::string& value) override;

  protected:
    void started() override;

  private:
    QQuickItem* self_ = nullptr;
    QQuickItem* opponent_ = nullptr;
};

// The running sweep counts of both seats.
class SoorView : public velmora::rules::SceneListenerView,
                 public model::IPlayer1SoorsListener,
                 public model::IPlayer2SoorsListener,
                 public model::IWinerListener,
                 public core_state::IOnMainMenuListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* selfSoorText MEMBER self_ REQUIRED)
    Q_PROPERTY(QQuickItem* opSoorText MEMBER opponent_ REQUIRED)

  public:
    using SceneListenerView::SceneListenerView;
    void CreateListener() override;
    void OnPlayer1Soors(model::GameEntity&, int value) override { show(1, value); }
    void OnPlayer2Soors(model::GameEntity&, int value) override { show(2, value); }
    void OnWiner(model::GameEntity& entity, int winerPlayerID) override;
    void OnOnMainMenu(core_state::CoreEntity& entity) override;

  protected:
    void started() override;

  private:
    void show(int seat, int value);
    void clear();

    QQuickItem* self_ = nullptr;
    QQuickItem* opponent_ = nullptr;
};

}  // namespace velmora::rules
