#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <vector>

#include "platform/engine/ease.h"
#include "platform/engine/scheduler.h"
#include "progression/views/progression_views.h"

namespace velmora::progression {

// The flying coins of the coin counter, and of the scene's two other
// currencies, tickets and vouchers. It sits on the item that holds the coins:
// its children named "flyingCoin", "flyingTicket" and "flyingVoucher" and a
// number, each with the point it starts from (`startX`, `startY`); they all
// fly to the item's `targetX`, `targetY`.
class CreditCoinsParent : public velmora::progression::ProgressionView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString testEase READ testEaseName NOTIFY testEaseChanged)
  public:
    using ProgressionView::ProgressionView;

    // The flight of a gain: from then on the coins leave closer together and
    // each rests a little while of its own before it flies.
    void ShowCoins(bool showAll);
    Q_INVOKABLE void ShowTicketCoins();
    Q_INVOKABLE void ShowVoucherCoins();
    // A coin flight that leaves the spacing as it was.
    Q_INVOKABLE void ShowTestCoins();
    // A test control: the next easing of the flights' coins.
    Q_INVOKABLE void NextTestEase();

    QString testEaseName() const;

  signals:
    void testEaseChanged();

  private:
    using Coins = std::vector<QPointer<QQuickItem>>;
    Coins coinsNamed(const QString& prefix) const;
    // One coin every `interval`: the first at rest, or coin i in list order.
    engine::TaskId fly(engine::TaskId running, const Coins& coins, float interval,
                       bool firstAtRest);
    void flyCoin(QQuickItem* coin);

    engine::Ease testEase_ = engine::Ease::Linear;
    bool showAllCoins_ = false;
    // The wait between two coins of the last coin flight.
    float w8Time_ = 0.08F;
    engine::TaskId coinFlight_ = 0;
    engine::TaskId ticketFlight_ = 0;
    engine::TaskId voucherFlight_ = 0;
};

// A test control: one coin request of any amount, in a test build.
class CreditTestView : public velmora::progression::ProgressionView {
    Q_OBJECT
    QML_ELEMENT
  public:
    using ProgressionView::ProgressionView;
    Q_INVOKABLE void IncreaseCredit(int x);
};

}  // namespace velmora::progression
