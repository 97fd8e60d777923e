/*
 * Gives model code access to the match scene through an abstract service, with QML supplying the
 * items it works on as properties. Card items are kept together with their game entities in one
 * list, which backs the card count. The listener list and the turn confirmation action are handed
 * out by reference, so callers work on this object's own state and a change made by one is seen by
 * the next.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <vector>

#include "model/services/view_service.h"
#include "shell/views/shell_view.h"

namespace velmora::shell {

// The view service: how systems touch scene objects they do not own. It makes
// and destroys the card objects of a match, shows and hides the change-turn
// button, the chat button, the menu and the table, and passes on the turn
// view's confirmation of a turn.
class MorrowViewService : public velmora::shell::ShellView, public model::IMorrowViewService {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* cardViewTemplate MEMBER cardTemplate_)
    Q_PROPERTY(QQuickItem* deckCards MEMBER deckAnchor_)
    Q_PROPERTY(QQuickItem* changeTurnButton MEMBER changeTurnButton_)
    Q_PROPERTY(QQuickItem* changeTurnAnimatingHand MEMBER changeTurnHand_)
    Q_PROPERTY(QQuickItem* menuCanvas MEMBER menuCanvas_ REQUIRED)
    Q_PROPERTY(QQuickItem* gameCanvas MEMBER gameCanvas_ REQUIRED)
    Q_PROPERTY(QQuickItem* chatButton MEMBER chatButton_)
    Q_PROPERTY(QQuickItem* tgl MEMBER cardBackToggle_)
    Q_PROPERTY(QQuickItem* rateLabel MEMBER rateLabel_)
    Q_PROPERTY(QQuickItem* rateCoinObject MEMBER rateCoin_)
    Q_PROPERTY(QQuickItem* rateCoinDestinationTransform MEMBER rateCoinDestination_)
    Q_PROPERTY(qreal rateCoinFinalScale MEMBER rateCoinFinalScale_)

  public:
    static constexpr float kTurnButtonSeconds = 0.1F;
    static constexpr float kMenuOffSeconds = 1.5F;
    static constexpr float kGameCanvasSeconds = 0.15F;

    using ShellView::ShellView;
    ~MorrowViewService() override;

    model::IPlayerListener* InstantiateCardFabs(model::GameEntity& entity, int cardNumber,
                                                model::CardType type) override;
    // This is the live list, not a copy: adding to it while someone walks it can invalidate their
    // iterators.
    std::vector<model::ISceneListener*>& SceneListenersList() override { return sceneListeners_; }
    model::MulticastAction<bool>& MyTurnConfirmedAction() override { return myTurnConfirmed_; }
    void MyTurnConfirmedActionInvoke(bool isMyTurn) override { myTurnConfirmed_.invoke(isMyTurn); }
    void SetTurnButtonsIntractable(bool isOn) override;
    float GiveDeltaTime() override { return engine().clock().deltaTime(); }
    void RotateCamera(float rotationZ) override;
    void SetMenuOff() override;
    void SetGameCanvas(bool isOn) override;
    void DestroyCardFabs() override;
    void MoveRateCoin(std::function<void()> onCmpltAction) override;
    void TurnOffRateCoin() override;
    void TurnChatButton(bool isOn) override;
    void TurnCardbackNotificationToggle(bool isOn) override;
    void CardWonAnimation(const std::vector<model::GameEntity*>&, std::function<void()>) override {}

    // Counts entries, not living items: a card whose object has become null still counts until its
    // entry is removed.
    std::size_t cardCount() const { return cards_.size(); }

  protected:
    void created() override;

  private:
    // The two pointers differ in safety. QPointer becomes null when the item is destroyed
    // elsewhere, so test it before use; the entity pointer is raw and gives no such sign.
    struct Card {
        QPointer<QQuickItem> object;
        model::GameEntity* entity;
    };

    // These pointers start as null, and QML insists on menuCanvas and gameCanvas alone, so a scene
    // may leave the others unset.
    QQmlComponent* cardTemplate_ = nullptr;
    QQuickItem* deckAnchor_ = nullptr;
    QQuickItem* changeTurnButton_ = nullptr;
    QQuickItem* changeTurnHand_ = nullptr;
    QQuickItem* menuCanvas_ = nullptr;
    QQuickItem* gameCanvas_ = nullptr;
    QQuickItem* chatButton_ = nullptr;
    QQuickItem* cardBackToggle_ = nullptr;
    QQuickItem* rateLabel_ = nullptr;
    QQuickItem* rateCoin_ = nullptr;
    QQuickItem* rateCoinDestination_ = nullptr;
    qreal rateCoinFinalScale_ = 1.0;
    std::vector<Card> cards_;
    // Raw pointers that keep nothing alive: a listener has to leave the list before it is
    // destroyed.
    std::vector<model::ISceneListener*> sceneListeners_;
    model::MulticastAction<bool> myTurnConfirmed_;
};

}  // namespace velmora::shell
