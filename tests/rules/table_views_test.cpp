#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "model/meta_components.h"
#include "model/services/view_service.h"
#include "platform/qt/scene_objects.h"
#include "rules/play_input.h"
#include "test_phone.h"

namespace velmora {
namespace {

using model::GameEntity;
using model::GameMatcher;
using testing::cardName;
using testing::TestPhone;

constexpr double kFrame = 1.0 / 30;
constexpr double kStuck = 20.0;

int countItems(const QQuickItem* item) {
    int count = 1;
    for (const QQuickItem* child : item->childItems()) count += countItems(child);
    return count;
}

bool cardInFlight(TestPhone& phone) {
    for (const QQuickItem* card : phone.find("cardLayer")->childItems()) {
        for (const QObject* child : card->children()) {
            if (child->property("moving").toBool()) return true;
        }
    }
    return false;
}

// Plays the local seat with taps on the cards: a card from the hand, then the
// table cards of its first capture. True once the result panel shows.
bool playByTaps(TestPhone& phone, double limit, const std::function<void()>& eachFrame = {}) {
    model::Contexts& world = phone.phone().contexts();
    const double until = phone.engine().clock().time() + limit;
    double lastTap = phone.engine().clock().time();
    while (phone.engine().clock().time() < until) {
        phone.step(1, kFrame);
        if (eachFrame) eachFrame();
        if (phone.find("resultPanel")->isVisible()) return true;
        // A card that has not reached its place yet is waited for, as a player would.
        if (!phone.lastFailure().isEmpty()) {
            if (phone.engine().clock().time() - lastTap > kStuck) {
                ADD_FAILURE() << phone.lastFailure().toStdString();
                return false;
            }
        } else {
            lastTap = phone.engine().clock().time();
        }
        phone.tapMove();
    }
    auto& game = world.game;
    ADD_FAILURE() << "start " << game.isGameStart() << " turn "
                  << (game.hasTurn() ? game.turn().turnID : 0) << " confirmed "
                  << game.isMyTurnConfirmed() << " selected "
                  << (game.selectedCardEntity() != nullptr) << " cards "
                  << game.getGroup(GameMatcher::Card).count() << " won "
                  << game.getGroup(GameMatcher::WonByPlayer).count() << " winer " << game.hasWiner()
                  << " empty " << game.isEmptyTable() << " last "
                  << phone.lastFailure().toStdString();
    for (GameEntity* card : game.getGroup(GameMatcher::Card).entities())
        if (card->hasPlayer() || card->hasMid())
            ADD_FAILURE() << cardName(*card).toStdString() << " p "
                          << (card->hasPlayer() ? card->player().playerID : 0) << " mid "
                          << card->hasMid() << " won " << card->hasWonByPlayer();
    return false;
}

TEST(TableViews, QuitInMidAnimationThenThreeMatchesLeaveNothingBehind) {
    TestPhone phone("table-quit", false);
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    model::Contexts& world = phone.phone().contexts();
    auto& listeners = world.meta.morrowViewService().instance->SceneListenersList();
    const std::size_t sceneListeners = listeners.size();

    ASSERT_TRUE(phone.tap("playComputerButton")) << phone.lastFailure().toStdString();
    phone.wait(2.2);  // the menu fades out over 1.5 s once the match is on
    ASSERT_TRUE(world.game.isGameStart());
    EXPECT_TRUE(phone.find("table")->isVisible());
    // Ask to leave; the match goes on under the panel. Leave once a card is in flight.
    // The table's leave button and the back key both ask first.
    ASSERT_TRUE(phone.tap("leaveMatchButton")) << phone.lastFailure().toStdString();
    phone.wait(0.6);
    ASSERT_TRUE(phone.tap("quitGameCancel")) << phone.lastFailure().toStdString();
    phone.wait(0.6);
    EXPECT_TRUE(world.game.isGameStart());
    phone.pressBack();
    phone.wait(0.6);
    ASSERT_TRUE(phone.whyNotTappable("quitGameConfirm").isEmpty());
    for (int i = 0; i < 60 * 30 && !cardInFlight(phone); ++i) {
        phone.step(1, 1.0 / 60);
        auto& game = world.game;
        if (game.hasTurn() && game.turn().turnID == 2 && game.isMyTurnConfirmed() &&
            game.selectedCardEntity() == nullptr) {
            // The panel covers the table: the local seat plays as its tap would.
            for (GameEntity* card : game.getGroup(GameMatcher::Player).entities()) {
                if (card->player().playerID == 2 && !card->hasMid() &&
                    card->card().cardNumber != 11) {
                    rules::onCardClicked(world, card->card().cardNumber, card->card().type);
                    break;
                }
            }
        }
    }
    ASSERT_TRUE(cardInFlight(phone));
    ASSERT_TRUE(phone.tap("quitGameConfirm")) << phone.lastFailure().toStdString();
    phone.step(2, kFrame);
    EXPECT_TRUE(world.game.getGroup(GameMatcher::Card).empty());
    phone.wait(1.0);
    EXPECT_TRUE(phone.find("menu")->isVisible());
    ASSERT_TRUE(phone.closeFullScreenAd()) << phone.lastFailure().toStdString();

    std::size_t entities = 0;
    int items = 0;
    for (int match = 0; match < 3; ++match) {
        SCOPED_TRACE("match " + std::to_string(match + 1));
        ASSERT_TRUE(phone.tap("playComputerButton")) << phone.lastFailure().toStdString();
        ASSERT_TRUE(playByTaps(phone, 600));
        // The panel keeps the result over the reset of the table.
        EXPECT_NE(phone.find("player1Winner")->isVisible(),
                  phone.find("player2Winner")->isVisible());
        EXPECT_EQ(phone.text("dealLabelFa"), QStringLiteral("دست آخر"));
        EXPECT_TRUE(world.game.getGroup(GameMatcher::Card).empty());
        phone.wait(0.5);  // the panel fades in
        ASSERT_TRUE(phone.tap("resultMenuButton")) << phone.lastFailure().toStdString();
        phone.wait(1.0);
        EXPECT_TRUE(phone.find("menu")->isVisible());
        EXPECT_FALSE(phone.find("resultPanel")->isVisible());
        ASSERT_TRUE(phone.closeFullScreenAd()) << phone.lastFailure().toStdString();
        const std::size_t nowEntities = world.game.count() + world.core.count();
        const int nowItems = countItems(phone.phone().window()->contentItem());
        if (match == 0) {
            entities = nowEntities;
            items = nowItems;
        }
        EXPECT_EQ(nowEntities, entities);
        EXPECT_EQ(nowItems, items);
        EXPECT_EQ(listeners.size(), sceneListeners);
    }
}

TEST(TableViews, ACardPlayedBeforeTheDealsMoveEndsOnTheTable) {
    TestPhone phone("table-quick", false);
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    model::Contexts& world = phone.phone().contexts();
    ASSERT_TRUE(phone.tap("playComputerButton"));
    while (!world.game.isGameStart()) phone.step(1, kFrame);
    phone.step(1, kFrame);
    world.game.ReplaceTurn(2);
    phone.step(2, kFrame);  // the hand's move to its anchors is still 0.5 s away
    GameEntity* played = nullptr;
    for (GameEntity* card : world.game.getGroup(GameMatcher::Player).entities()) {
        if (card->player().playerID == 2 && card->card().cardNumber != 11) played = card;
    }
    ASSERT_NE(played, nullptr);
    const QString name = cardName(*played);
    rules::onCardClicked(world, played->card().cardNumber, played->card().type);
    phone.wait(1.5);
    ASSERT_TRUE(played->hasMid());
    const QQuickItem* card = phone.find(name);
    ASSERT_NE(card, nullptr);
    // The table's rows lie above the hand, whose cards centre 1650 units down.
    EXPECT_LT(card->y() + card->height() / 2, 1300) << name.toStdString();
    // Drawn at the table's size (170 of the template's 200 units), whatever the
    // card's animation did meanwhile.
    EXPECT_NEAR(card->scale(), 0.85, 0.01);
}

TEST(TableViews, TheMenuShowsTheStoredWinCountAtStart) {
    TestPhone phone("table-wins", false);
    ASSERT_TRUE(phone.waitForMenu());
    phone.engine().preferences().setInt("WinKey", 9);
    phone.restart();
    ASSERT_TRUE(phone.waitForMenu());
    phone.wait(0.5);
    auto& core = phone.phone().contexts().core;
    ASSERT_TRUE(core.hasMyWins()) << phone.engine().preferences().getInt("WinKey");
    EXPECT_EQ(core.myWins().value, 9);
    EXPECT_EQ(phone.text("winCountEn"), QStringLiteral("Wins: 9"));
}

// With a full hand no card lies over a control of the table, in either
// language: the chat control of a match against a person included.
TEST(TableViews, NoCardOfAFullHandCoversAControl) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Persian");
        TestPhone phone(english ? "table-clear-en" : "table-clear-fa", false);
        ASSERT_TRUE(phone.waitForMenu());
        ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
        if (english) {
            ASSERT_TRUE(phone.tap("englishButton")) << phone.lastFailure().toStdString();
        }
        ASSERT_TRUE(phone.tap("playComputerButton")) << phone.lastFailure().toStdString();
        phone.wait(4.0);  // the deal has come to rest
        int hand = 0;
        for (GameEntity* card :
             phone.phone().contexts().game.getGroup(GameMatcher::Player).entities()) {
            hand += card->player().playerID == 2 && !card->hasMid() ? 1 : 0;
        }
        ASSERT_EQ(hand, 4);
        // What a match against a person and the player's turn bring up.
        phone.find("chatButton")->setVisible(true);
        phone.find("changeTurnButton")->setScale(1.0);
        phone.step();
        for (const char* control : {"leaveMatchButton", "statisticsButton", "opponentProfileButton",
                                    "changeTurnButton", "chatButton"}) {
            SCOPED_TRACE(control);
            const QQuickItem* item = phone.find(control);
            const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            for (const QQuickItem* card : phone.find("cardLayer")->childItems()) {
                if (!card->isVisible()) continue;
                const QRectF drawn =
                    card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
                EXPECT_FALSE(drawn.intersects(place)) << card->objectName().toStdString();
            }
            EXPECT_TRUE(phone.whyNotTappable(control).isEmpty())
                << phone.whyNotTappable(control).toStdString();
        }
    }
}

// Faded away under the menu after a match, the table takes no taps: a press on
// an empty spot of the menu's top bar, where the opponent's plate lay, opens
// nothing.
TEST(TableViews, TheFadedTableTakesNoTapsUnderTheMenu) {
    TestPhone phone("faded-table");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    ASSERT_TRUE(phone.tap("playComputerButton")) << phone.lastFailure().toStdString();
    phone.wait(2.2);
    ASSERT_TRUE(phone.tap("leaveMatchButton")) << phone.lastFailure().toStdString();
    phone.wait(0.6);
    ASSERT_TRUE(phone.tap("quitGameConfirm")) << phone.lastFailure().toStdString();
    phone.wait(1.0);
    ASSERT_TRUE(phone.closeFullScreenAd()) << phone.lastFailure().toStdString();
    QQuickItem* table = phone.find("table");
    ASSERT_TRUE(phone.find("menu")->isVisible());
    ASSERT_TRUE(table->isVisible());
    ASSERT_EQ(table->opacity(), 0.0);

    QQuickWindow& window = *phone.phone().window();
    const auto receiver = [&](QPointF at) { return qt::tapReceiverAt(window.contentItem(), at); };
    const auto inTable = [&](const QQuickItem* item) {
        for (; item != nullptr; item = item->parentItem()) {
            if (item == table) return true;
        }
        return false;
    };
    // A spot of the plate where, the table aside, nothing takes a press.
    const QQuickItem* plate = phone.find("opponentPlate");
    std::vector<QPointF> spots;
    for (int x = 1; x < 20; ++x) {
        for (int y = 1; y < 5; ++y) {
            spots.push_back(
                plate->mapToScene(QPointF(plate->width() * x / 20, plate->height() * y / 5)));
        }
    }
    table->setVisible(false);
    std::erase_if(spots, [&](QPointF at) { return receiver(at) != nullptr; });
    table->setVisible(true);
    ASSERT_FALSE(spots.empty());
    for (const QPointF at : spots) EXPECT_FALSE(inTable(receiver(at)));

    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, spots.front().toPoint());
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, spots.front().toPoint(), 30);
    phone.wait(0.6);
    EXPECT_FALSE(phone.find("opponentProfilePanelBox")->isVisible());
}

// The menu fading away over a match that starts takes no taps, as the faded
// table takes none under the menu; left in the middle of its fade, it takes
// them again.
TEST(TableViews, TheMenuFadingOverAStartingMatchTakesNoTaps) {
    TestPhone phone("fading-menu");
    ASSERT_TRUE(phone.waitForMenu());
    ASSERT_TRUE(phone.closeStartPanels()) << phone.lastFailure().toStdString();
    ASSERT_TRUE(phone.tap("playComputerButton")) << phone.lastFailure().toStdString();
    phone.wait(0.3);
    QQuickItem* menu = phone.find("menu");
    ASSERT_TRUE(menu->isVisible());
    ASSERT_GT(menu->opacity(), 0.0);
    const QQuickItem* person = phone.find("playPersonButton");
    const QPoint at =
        person->mapToScene(QPointF(person->width() / 2, person->height() / 2)).toPoint();
    QQuickWindow& window = *phone.phone().window();
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, at, 30);
    phone.wait(0.6);
    EXPECT_FALSE(phone.find("chooserPanelBox")->isVisible());
    EXPECT_TRUE(phone.whyNotTappable("leaveMatchButton").isEmpty())
        << phone.whyNotTappable("leaveMatchButton").toStdString();

    ASSERT_TRUE(phone.tap("leaveMatchButton")) << phone.lastFailure().toStdString();
    phone.wait(0.3);
    ASSERT_TRUE(phone.tap("quitGameConfirm")) << phone.lastFailure().toStdString();
    phone.wait(1.0);
    ASSERT_TRUE(phone.closeFullScreenAd()) << phone.lastFailure().toStdString();
    EXPECT_TRUE(phone.whyNotTappable("playPersonButton").isEmpty())
        << phone.whyNotTappable("playPersonButton").toStdString();
    phone.wait(2.0);  // past the end of the fade that the return cut short
    EXPECT_TRUE(phone.whyNotTappable("playPersonButton").isEmpty())
        << phone.whyNotTappable("playPersonButton").toStdString();
}

}  // namespace
}  // namespace velmora
