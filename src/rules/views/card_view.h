#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <functional>

#include "model/card_type.h"
#include "model/game_entity.h"
#include "model/game_listeners.h"
#include "model/linked_card.h"
#include "rules/views/card_positions_view.h"
#include "rules/views/table_view.h"

namespace velmora::rules {

// One card of the table. It follows its own entity: it slides between the
// stock, the hands, the table and the won piles, shows its face or its back,
// marks a card chosen for a capture, dims a jack that may not be led, and turns
// a tap into one of the three play requests of the input service. It keeps no
// state of the game.
class CardView : public velmora::rules::TableView,
                 public model::ILinkedCard,
                 public model::ICardListener,
                 public model::IPlayerListener,
                 public model::IMidListener,
                 public model::ISelectedCardListener,
                 public model::ICardPoseInPlayerHandListener,
                 public model::IMidRemovedListener,
                 public model::IWonByPlayerListener,
                 public model::ISelectedForFishingListener,
                 public model::ISelectedForFishingRemovedListener,
                 public model::IHiddenCardListener,
                 public model::IHiddenCardRemovedListener,
                 public model::ICardRotationListener,
                 public model::ICardAnimationListener,
                 public model::IEmptyTableListener,
                 public model::IEmptyTableRemovedListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* cardSpriteRenderer MEMBER face_ REQUIRED)
    Q_PROPERTY(QQuickItem* hiddenSpriteRenderer MEMBER back_ REQUIRED)
    Q_PROPERTY(QQuickItem* myButton MEMBER button_ REQUIRED)
    Q_PROPERTY(QQuickItem* selection MEMBER selection_ REQUIRED)
    Q_PROPERTY(QQuickItem* disabledTint MEMBER tint_ REQUIRED)
    Q_PROPERTY(QQuickItem* wonGlow MEMBER glow_ REQUIRED)
    // The part the animation states play on, so that they never fight a move.
    Q_PROPERTY(QQuickItem* animated MEMBER body_ REQUIRED)
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged)

  public:
    // How the card moves, in seconds.
    static constexpr float kMoveSeconds = 0.2F;
    static constexpr float kMidDelay = 0.1F;
    static constexpr float kWonDelay = 0.45F;
    static constexpr float kWonSettle = 1.0F;
    static constexpr float kHandDelay = 0.5F;
    static constexpr float kShowFaceDelay = 0.25F;

    using TableView::TableView;

    void link(model::GameEntity& entity) override;
    bool moving() const { return moving_; }
    int cardNumber() const;
    model::CardType cardType() const;

    void OnCard(model::GameEntity& entity, int cardNumber, model::CardType type) override;
    void OnPlayer(model::GameEntity& entity, int playerID) override;
    void OnMid(model::GameEntity& entity, int pos) override;
    void OnSelectedCard(model::GameEntity&) override {}
    void OnCardPoseInPlayerHand(model::GameEntity& entity, int pos, int total) override;
    void OnMidRemoved(model::GameEntity&) override {}
    void OnWonByPlayer(model::GameEntity& entity, int playerID) override;
    void OnSelectedForFishing(model::GameEntity&) override;
    void OnSelectedForFishingRemoved(model::GameEntity&) override;
    void OnHiddenCard(model::GameEntity&) override;
    void OnHiddenCardRemoved(model::GameEntity&) override;
    void OnCardRotation(model::GameEntity&, int) override {}
    void OnCardAnimation(model::GameEntity& entity, const std::string& name) override;
    void OnEmptyTable(model::GameEntity&) override;
    void OnEmptyTableRemoved(model::GameEntity&) override;

    Q_INVOKABLE void OnClicked();

  signals:
    void movingChanged();

  protected:
    void created() override;

  private:
    model::GameEntity* entity() const { return linked_.get(); }
    bool isMine(const model::GameEntity& entity) const;
    CardPositionsView* positions() const;
    // Slides to `pose`, or waits for a running move to end first.
    void moveTo(std::function<bool(CardPose&)> where, int z);
    void startMove(const CardPose& pose, int z, float seconds);
    void setTappable(bool tappable);
    void setMoving(bool moving);

    ecs::HandleOf<model::GameEntity> linked_;
    QQuickItem* face_ = nullptr;
    QQuickItem* back_ = nullptr;
    QQuickItem* button_ = nullptr;
    QQuickItem* selection_ = nullptr;
    QQuickItem* tint_ = nullptr;
    QQuickItem* glow_ = nullptr;
    QQuickItem* body_ = nullptr;
    bool moving_ = false;
    int pendingMoves_ = 0;
};

}  // namespace velmora::rules
