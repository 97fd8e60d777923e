#include "progression/views/coin_flights.h"

#include <array>
#include <memory>
#include <utility>

#include "model/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/qt/item_tweens.h"
#include "platform/qt/scene_objects.h"
#include "progression/systems/coins.h"

namespace velmora::progression {

namespace {
// Between two coins of a flight; a gain's coins leave closer together.
constexpr float kCoinInterval = 0.08F;
constexpr float kShowAllInterval = 0.02F;
// Nothing asks for a quick ticket flight, so tickets always keep the spacing.
constexpr float kTicketInterval = kCoinInterval;
constexpr float kVoucherInterval = kCoinInterval;
// A coin's run: it grows, rests, flies to the counter and shrinks away.
constexpr float kGrowSeconds = 0.3F;
constexpr float kRestSeconds = 0.3F;
constexpr float kLongestExtraRest = 0.3F;
constexpr float kMoveSeconds = 1.0F;
constexpr float kShrinkSeconds = 0.4F;

struct NamedEase {
    engine::Ease ease;
    const char* name;
};
// The easings a test build can try on the flights, in the order it steps.
constexpr std::array<NamedEase, 15> kEases{{
    {engine::Ease::Linear, "Linear"},
    {engine::Ease::InQuad, "InQuad"},
    {engine::Ease::OutQuad, "OutQuad"},
    {engine::Ease::InOutQuad, "InOutQuad"},
    {engine::Ease::InCubic, "InCubic"},
    {engine::Ease::OutCubic, "OutCubic"},
    {engine::Ease::InOutCubic, "InOutCubic"},
    {engine::Ease::InSine, "InSine"},
    {engine::Ease::OutSine, "OutSine"},
    {engine::Ease::InOutSine, "InOutSine"},
    {engine::Ease::InBack, "InBack"},
    {engine::Ease::OutBack, "OutBack"},
    {engine::Ease::InOutBack, "InOutBack"},
    {engine::Ease::OutBounce, "OutBounce"},
    {engine::Ease::OutElastic, "OutElastic"},
}};

std::size_t easeIndex(engine::Ease ease) {
    for (std::size_t i = 0; i < kEases.size(); ++i) {
        if (kEases[i].ease == ease) return i;
    }
    return 0;
}
}  // namespace

void CreditCoinsParent::ShowCoins(bool showAll) {
    showAllCoins_ = showAllCoins_ || showAll;
    w8Time_ = showAllCoins_ ? kShowAllInterval : kCoinInterval;
    coinFlight_ = fly(coinFlight_, coinsNamed(QStringLiteral("flyingCoin")), w8Time_, true);
}

void CreditCoinsParent::ShowTestCoins() {
    ShowCoins(false);
}

void CreditCoinsParent::ShowTicketCoins() {
    ticketFlight_ =
        fly(ticketFlight_, coinsNamed(QStringLiteral("flyingTicket")), kTicketInterval, false);
}

void CreditCoinsParent::ShowVoucherCoins() {
    voucherFlight_ =
        fly(voucherFlight_, coinsNamed(QStringLiteral("flyingVoucher")), kVoucherInterval, false);
}

void CreditCoinsParent::NextTestEase() {
    testEase_ = kEases[(easeIndex(testEase_) + 1) % kEases.size()].ease;
    emit testEaseChanged();
}

QString CreditCoinsParent::testEaseName() const {
    return QString::fromUtf8(kEases[easeIndex(testEase_)].name);
}

CreditCoinsParent::Coins CreditCoinsParent::coinsNamed(const QString& prefix) const {
    Coins coins;
    if (item() == nullptr) return coins;
    for (QQuickItem* child : item()->childItems()) {
        if (child->objectName().startsWith(prefix)) coins.emplace_back(child);
    }
    return coins;
}

// A coin still on its way when its turn comes again goes on as it was; the
// coin flight instead ends once no coin is left at rest.
engine::TaskId CreditCoinsParent::fly(engine::TaskId running, const Coins& coins, float interval,
                                      bool firstAtRest) {
    // Every flight draws its coins above whatever else shares their layer.
    qt::setSiblingIndex(item(), -1);
    host()->engine().tasks().stop(running);
    auto ended = std::make_shared<bool>(false);
    engine::Task task;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        task.call([this, coins, ended, i, firstAtRest] {
                if (*ended) return;
                if (!firstAtRest) {
                    if (coins[i] && !coins[i]->isVisible()) flyCoin(coins[i]);
                    return;
                }
                for (const QPointer<QQuickItem>& coin : coins) {
                    if (coin && !coin->isVisible()) {
                        flyCoin(coin);
                        return;
                    }
                }
                *ended = true;
            })
            .wait(interval);
    }
    return startTask(std::move(task));
}

// Grows, rests (a while of its own once a gain has flown), flies to the
// counter with the flights' easing and shrinks away, which leaves it at rest.
void CreditCoinsParent::flyCoin(QQuickItem* coin) {
    engine::Engine& engine = host()->engine();
    coin->setPosition(
        QPointF(coin->property("startX").toReal(), coin->property("startY").toReal()));
    coin->setScale(0);
    coin->setVisible(true);
    const float rest =
        kRestSeconds + (showAllCoins_ ? kLongestExtraRest * engine.random().value01() : 0.0F);
    const QPointF target(item()->property("targetX").toReal(),
                         item()->property("targetY").toReal());
    const engine::Ease ease = testEase_;
    QPointer<QQuickItem> flying(coin);
    qt::ItemTweens(engine.tweens(), lifetime())
        .scale(coin, 1.0F, kGrowSeconds, engine::Ease::OutQuad, [this, flying, rest, target, ease] {
            if (!flying) return;
            qt::ItemTweens tweens(host()->engine().tweens(), lifetime());
            tweens.delayNext(rest);
            tweens.move(flying, target, kMoveSeconds, ease, [this, flying] {
                if (!flying) return;
                qt::ItemTweens(host()->engine().tweens(), lifetime())
                    .scale(flying, 0.0F, kShrinkSeconds, engine::Ease::OutQuad, [flying] {
                        if (flying) flying->setVisible(false);
                    });
            });
        });
}

void CreditTestView::IncreaseCredit(int x) {
    const auto* manager = host() != nullptr ? host()->find<model::GameManager>() : nullptr;
    if (manager != nullptr && manager->isTestbuild()) requestCoins(contexts(), x);
}

}  // namespace velmora::progression
