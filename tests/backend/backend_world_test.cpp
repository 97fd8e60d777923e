/*
 * Drives the login, the progress merge, the leaderboards and the win count, and reads the results
 * from the phone's state, its preferences and the server itself. The device id selects the
 * account: two worlds with the same id are one player on two installs, and different ids are
 * different players. A test changes state or the calendar and then steps frames, so that the
 * systems and the posted answers can run. The last test plays a whole match on HeadlessMatch with
 * a client that fails every request.
 */
#include <gtest/gtest.h>

#include "backend/serializer_plugin.h"
#include "backend/systems/backend_features.h"
#include "backend_world.h"
#include "core_state/core_matcher.h"
#include "model/game_components.h"
#include "platform/ecs/reactive_builder.h"
#include "rules/headless_match.h"

namespace velmora::testing {
namespace {

using backend::Operation;
using nlohmann::json;

// What the server holds of a player, asked as that player would.
json serverView(SharedBackend& shared, const std::string& deviceId, Operation operation) {
    // Asks the service directly, past the phones' clients, so these calls do not show up in
    // client.count(). The login gives the ticket that ties the second call to the account of this
    // device.
    const auto login = shared.service->call(Operation::LoginWithAndroidDeviceID,
                                            {{"AndroidDeviceId", deviceId}}, std::nullopt);
    const std::string ticket = login.data.value("SessionTicket", "");
    const auto answer = shared.service->call(operation, json::object(), ticket);
    EXPECT_TRUE(answer.ok()) << answer.failure.report();
    return answer.data;
}

int serverStatistic(SharedBackend& shared, const std::string& deviceId, const std::string& name) {
    const json statistics = serverView(shared, deviceId, Operation::GetPlayerStatistics);
    for (const auto& s : statistics["Statistics"]) {
        if (s["StatisticName"] == name) return s["Value"];
    }
    // Tells a statistic the server does not hold from one stored as 0.
    return -1;
}

TEST(BackendLoginTest, LogsInOnceWhenTheInternetIsFound) {
    SharedBackend shared("login");
    BackendWorld phone(shared, "phone", "device-a");
    phone.settle();
    // The phone has settled without the internet flag, and that alone must not send a login.
    EXPECT_EQ(phone.client.count(Operation::LoginWithAndroidDeviceID), 0);

    ASSERT_TRUE(phone.logIn());
    auto& backend = phone.backendEntity();
    EXPECT_EQ(backend.playfabId().value.size(), 9U);
    EXPECT_TRUE(backend.playfabNewPlayer().value);
    EXPECT_EQ(backend.playfabTitleData().value.at("TransferToMirror"), "127.0.0.1_7777_Tcp");
    EXPECT_EQ(phone.core().playfabEntity()->playfabVirtualCurrency().value.at("GD"), 0);

    // The client's serializer is kept beside the backend entity.
    ASSERT_TRUE(phone.core().hasPlayfabSerializerPlugin());
    const auto& serializer = *phone.core().playfabSerializerPlugin().value;
    EXPECT_EQ(serializer.DeserializeObject(serializer.SerializeObject({{"Coins", 5}})),
              json({{"Coins", 5}}));
    // The update check logs the numbers it compares, not the dotted texts.
    phone.engine().log().setEnabled(true);
    // Replacing the title data sets off the update check in the next frame. The dots are dropped
    // for the compare: 1.0.10 becomes 1010, and the 1.0.0 given to BackendEnv becomes 100.
    backend.ReplacePlayfabTitleData({{"ForceUpdate", "1.0.10 false"}});
    phone.frame();
    EXPECT_TRUE(phone.logged("1010PFVERSION"));
    EXPECT_TRUE(phone.logged("100APPVERSION"));

    // Reachability lost and found again: no second login.
    phone.goOffline();
    // Lets the systems see the loss. Without this frame the flag would fall and rise again before
    // a system had run.
    phone.frame();
    phone.goOnline();
    phone.settle();
    EXPECT_EQ(phone.client.count(Operation::LoginWithAndroidDeviceID), 1);
}

TEST(BackendLoginTest, AFailedLoginWaitsForTheInternetToReturn) {
    SharedBackend shared("failed-login");
    BackendWorld phone(shared, "phone", "device-a");
    phone.client.failNext[Operation::LoginWithAndroidDeviceID] = 1;
    phone.goOnline();
    phone.settle();
    EXPECT_FALSE(phone.backendEntity().isPlayfabAuthenticate());
    // Pushes before the login are skipped.
    phone.pause();
    phone.settle();
    // Still the one failed attempt: neither the pause nor the frames after it repeat the login.
    EXPECT_EQ(phone.client.count(Operation::LoginWithAndroidDeviceID), 1);
    EXPECT_EQ(phone.client.count(Operation::UpdatePlayerStatistics), 0);

    // The flag is still up from the failed attempt, so it has to fall before its return can start
    // a new login.
    phone.goOffline();
    phone.frame();
    EXPECT_TRUE(phone.logIn());
    EXPECT_EQ(phone.client.count(Operation::LoginWithAndroidDeviceID), 2);
}

// A reinstall over an account with wins, coins and avatars: the first pulls
// fail and the app pauses at once. The held pushes ask for the pulls again and
// go out once they have merged, so neither side loses anything.
TEST(BackendProgressTest, AReinstallLosesNothingWhenTheFirstPullFails) {
    SharedBackend shared("reinstall");
    {
        // This world ends with its block, so the second one finds the progress on the server
        // alone. The two have different names and so different data folders, but the same device
        // id.
        BackendWorld before(shared, "before", "device-a");
        before.core().ReplaceMyWins(7);
        before.core().ReplaceCredit(500);
        before.core().ReplaceOwnedAvatars("0,1,2,3,101");
        before.core().ReplaceOwnedCardBack("0,1,4");
        ASSERT_TRUE(before.logIn());
        // Lets the first pulls finish before the pause, so that its pushes are not held back.
        before.settle();
        before.pause();
        before.settle();
        ASSERT_EQ(serverStatistic(shared, "device-a", "WinKey"), 7);
    }

    BackendWorld after(shared, "after", "device-a");
    // A fresh install with less than the account holds: 100 coins against 500, no avatar 101 and
    // no card back 4. A push sent before the merge would show up below as one of these smaller
    // values.
    after.core().ReplaceCredit(100);
    after.core().ReplaceOwnedAvatars("0,1,2,3");
    after.core().ReplaceOwnedCardBack("0,1");
    after.settle();
    // Set before the login, because its answer is what sends the pulls.
    after.client.failNext[Operation::GetPlayerStatistics] = 1;
    after.client.failNext[Operation::GetUserData] = 1;
    ASSERT_TRUE(after.logIn());
    // No settling in between: the pushes must be asked for while the pulls are still missing.
    after.pause();
    after.settle();

    EXPECT_EQ(after.core().myWins().value, 7);
    EXPECT_EQ(after.core().credit().Value, 500);
    EXPECT_EQ(after.core().ownedAvatars().value, "0,1,2,3,101");
    EXPECT_EQ(after.core().ownedCardBack().ownedCardIndexes, "0,1,4");
    // Stored at once, for a start without the internet.
    EXPECT_EQ(after.engine().preferences().getString("ownedAvatar"), "0,1,2,3,101");
    EXPECT_EQ(after.engine().preferences().getInt("WinKey"), 7);

    // The server is checked as well as the phone, since a merge on the phone does not show what
    // the pushes wrote.
    EXPECT_EQ(serverStatistic(shared, "device-a", "WinKey"), 7);
    EXPECT_EQ(serverStatistic(shared, "device-a", "Coins"), 500);
    const json data = serverView(shared, "device-a", Operation::GetUserData)["Data"];
    EXPECT_EQ(data["ownedAvatar"]["Value"], "0,1,2,3,101");
    EXPECT_EQ(data["OwnedCardBack"]["Value"], "0,1,4");
    // The held pushes asked for the pulls again.
    EXPECT_EQ(after.client.count(Operation::GetPlayerStatistics), 2);
    // One failed pull and one repeat make 2 for each operation.
    EXPECT_EQ(after.client.count(Operation::GetUserData), 2);
}

TEST(BackendProgressTest, ANewAccountGetsTheDefaultsAndMergesThemOnce) {
    SharedBackend shared("new-account");
    BackendWorld phone(shared, "phone", "device-a");
    phone.core().ReplaceOwnedAvatars("0,1,2,3");
    ASSERT_TRUE(phone.logIn());
    phone.settle();
    // The phone and the new account have the same avatars. A merge that appended the lists would
    // give each index twice.
    EXPECT_EQ(phone.core().ownedAvatars().value, "0,1,2,3");
    EXPECT_EQ(
        serverView(shared, "device-a", Operation::GetUserData)["Data"]["ownedAvatar"]["Value"],
        "0,1,2,3");
}

// The points of one match for seat `self`, as the scoring leaves them.
void finishMatch(BackendWorld& phone, int self, int points, int other) {
    // Seats are 1 and 2, so 3 - self is the other seat. With self 1, 6 points against 20 make seat
    // 2 the winner; equal scores give the win to self. The scores and the winner are all set
    // before the one frame in which the systems react to them.
    auto& game = phone.contexts().game;
    phone.core().ReplaceSelf(self);
    game.ReplacePlayer1Score(self == 1 ? points : other);
    game.ReplacePlayer2Score(self == 1 ? other : points);
    game.ReplaceWiner(points >= other ? self : 3 - self);
    phone.frame();
}

TEST(BackendLeaderboardTest, TwoPhonesSeeEachOtherAndMidnightEmptiesTheDailyBoard) {
    SharedBackend shared("boards");
    BackendWorld a(shared, "a", "device-a");
    BackendWorld b(shared, "b", "device-b");
    ASSERT_TRUE(a.logIn());
    ASSERT_TRUE(b.logIn());
    a.settle();
    b.settle();
    finishMatch(a, 2, 40, 12);  // a wins
    finishMatch(b, 1, 30, 20);  // b wins
    a.pause();
    b.pause();
    a.settle();
    b.settle();

    auto ask = [](BackendWorld& phone, const std::string& board) {
        // The request is only noted here; the frame after it raises the loading flag. The flag
        // falls when the board has come or failed, so a board is finished before the next one is
        // asked for.
        backend::requestLeaderboard(phone.contexts(), board);
        phone.frame();
        EXPECT_TRUE(phone.core().isLeaderboardLoading());
        phone.engine().clock();
        for (int i = 0; i < 90; ++i) phone.frame();  // the top board waits a second
        EXPECT_TRUE(phone.runUntil([&] { return !phone.core().isLeaderboardLoading(); }));
        phone.settle();
    };
    ask(a, "WinKey");
    ask(a, "WeeklyWins");
    ask(a, "DailyWins");
    // Checked before the results are read below.
    ASSERT_TRUE(a.core().hasWinsLeaderboard() && a.core().hasDailyLeaderboard());
    EXPECT_EQ(a.core().winsLeaderboard().result->Leaderboard.size(), 2U);
    const auto& weekly = a.core().weeklyLeaderboard().result->Leaderboard;
    ASSERT_EQ(weekly.size(), 2U);
    // The weekly board holds points, not matches won: one win with 40 points gives 40, and it
    // stands above 30.
    EXPECT_EQ(weekly[0].StatValue, 40);
    EXPECT_EQ(weekly[1].StatValue, 30);
    EXPECT_EQ(weekly[1].PlayFabId, b.backendEntity().playfabId().value);
    EXPECT_EQ(a.core().dailyLeaderboard().result->Leaderboard.size(), 2U);
    // Positions count from 0, so the phone with 40 points is first.
    EXPECT_EQ(a.core().myDailyLeaderboard().result->Leaderboard.at(0).Position, 0);

    // Midnight in Tehran (20:30 UTC) comes; the week goes on.
    shared.calendar.advance(std::chrono::hours{12});
    // The calendar started at 09:00 UTC and now stands at 21:00, half an hour past the turn of the
    // day. Phone b has not asked for a board before, so what it shows must come from these
    // requests.
    ask(b, "DailyWins");
    ask(b, "WeeklyWins");
    ask(b, "WinKey");
    // The daily board is there but empty, while the other two keep both players.
    EXPECT_TRUE(b.core().dailyLeaderboard().result->Leaderboard.empty());
    EXPECT_TRUE(b.core().myDailyLeaderboard().result->Leaderboard.empty());
    EXPECT_EQ(b.core().weeklyLeaderboard().result->Leaderboard.size(), 2U);
    EXPECT_EQ(b.core().winsLeaderboard().result->Leaderboard.size(), 2U);
}

TEST(BackendLeaderboardTest, AFailedBoardEndsTheLoadingAndNothingGoesOutBeforeTheLogin) {
    SharedBackend shared("board-errors");
    BackendWorld phone(shared, "phone", "device-a");
    backend::requestLeaderboard(phone.contexts(), "WinKey");
    phone.settle();
    EXPECT_FALSE(phone.core().isLeaderboardLoading());
    // The top board waits a second before it is asked for, so the request around the player is the
    // one to look for here.
    EXPECT_EQ(phone.client.count(Operation::GetLeaderboardAroundPlayer), 0);

    ASSERT_TRUE(phone.logIn());
    // The error must end the loading just as an answer does, or the notice would stay open. No
    // daily board may be left behind either.
    phone.client.failNext[Operation::GetLeaderboard] = 1;
    backend::requestLeaderboard(phone.contexts(), "DailyWins");
    phone.frame();
    EXPECT_TRUE(phone.core().isLeaderboardLoading());
    for (int i = 0; i < 90; ++i) phone.frame();
    EXPECT_TRUE(phone.runUntil([&] { return !phone.core().isLeaderboardLoading(); }));
    EXPECT_FALSE(phone.core().hasDailyLeaderboard());
}

TEST(BackendWinsTest, WinsCountOutsideBluetoothAndPointsAlwaysGoOut) {
    SharedBackend shared("wins");
    BackendWorld phone(shared, "phone", "device-a");
    phone.frame();
    EXPECT_EQ(phone.core().myWins().value, 0);
    // The default of -1 shows that the 0 was really written in the first frame and is not a
    // missing key.
    EXPECT_EQ(phone.engine().preferences().getInt("WinKey", -1), 0);
    ASSERT_TRUE(phone.logIn());
    phone.settle();
    finishMatch(phone, 2, 20, 10);
    EXPECT_EQ(phone.core().myWins().value, 1);
    // Seat 1 loses this one by 6 to 20, so the win count stays at 1.
    finishMatch(phone, 1, 6, 20);
    EXPECT_EQ(phone.core().myWins().value, 1);
    phone.core().isBluetoothGame(true);
    // The same result would be a win elsewhere; the Bluetooth flag keeps it out of the count.
    finishMatch(phone, 1, 20, 6);
    EXPECT_EQ(phone.core().myWins().value, 1);
    phone.settle();
    // One push for each match, the lost one and the Bluetooth one included, without a pause.
    EXPECT_EQ(phone.client.count(Operation::UpdatePlayerStatistics), 3);
    // The points of the three matches add up: 20 + 6 + 20 = 46, although only one win was counted.
    EXPECT_EQ(serverStatistic(shared, "device-a", "DailyWins"), 46);
}

// A table reset in the frame of the login answer: the systems before the
// backend in the tree still see its title data in the next frame.
TEST(BackendLoginTest, ATableResetInTheLoginFrameKeepsItsFollowUps) {
    SharedBackend shared("reset");
    // Declared before the phone, because the probe inside the phone's systems holds a reference to
    // it.
    int relaySettings = 0;
    auto extra = [&relaySettings](model::AllFeature::Builders& builders) {
        using Member = model::AllFeature::Member;
        // This probe takes the place of the member that stands before the backend in the tree. It
        // runs too early to see title data set in the same frame, so it depends on the change
        // lasting into the next one.
        builders.set(
            Member::TransferToMirrorFeature,
            [&relaySettings](model::Contexts& contexts, model::Service&) -> ecs::SystemPtr {
                return contexts.core.onAdded(core_state::CoreMatcher::PlayfabTitleData)
                    .named("RelaySettingsProbe")
                    .each([&relaySettings](core_state::CoreEntity& e) {
                        if (e.hasPlayfabTitleData() &&
                            e.playfabTitleData().value.count("TransferToMirror")) {
                            ++relaySettings;
                        }
                    });
            });
        builders.set(Member::AchievementFeature,
                     [](model::Contexts& contexts, model::Service&) -> ecs::SystemPtr {
                         // Reacts to the login flag, which puts the reset into the very frame of
                         // the login answer.
                         return contexts.core.onAdded(core_state::CoreMatcher::PlayfabAuthenticate)
                             .named("ResetInTheLoginFrame")
                             .each([&contexts](core_state::CoreEntity&) {
                                 contexts.core.createEntity().isResetGameContext(true);
                             });
                     });
    };
    BackendWorld phone(shared, "phone", "device-a", extra);
    ASSERT_TRUE(phone.logIn());
    phone.frame();
    // 0 would mean that the reset swallowed the change of the title data, and 2 that the probe was
    // told of it twice.
    EXPECT_EQ(relaySettings, 1);
}

// Every request fails, as with the backend out of reach.
class DownClient final : public backend::BackendClient {
  public:
    explicit DownClient(engine::Engine& engine) : engine_(engine) {}
    void request(Operation, json, backend::ResultCallback,
                 backend::ErrorCallback onError) override {
        // Counts attempts, then posts the error to the engine's callbacks instead of calling
        // onError from inside the request.
        ++requests;
        engine_.callbacks().post([onError] {
            if (onError) onError(backend::BackendError{0, "Unreachable", "the backend is down"});
        });
    }
    int requests = 0;

  private:
    engine::Engine& engine_;
};

TEST(BackendOfflineTest, WithTheBackendDownAnOfflineMatchFinishes) {
    std::unique_ptr<DownClient> down;
    backend::BackendScreens screens;
    HeadlessMatch match("backend-down", false,
                        [&](model::AllFeature::Builders& builders, HeadlessMatch& m) {
                            // The client needs the engine of the match, so it can be made only in
                            // this callback. Its pointer and the screens are declared before the
                            // match and are therefore destroyed after it.
                            down = std::make_unique<DownClient>(m.engine());
                            backend::addBackendMembers(builders, backend::BackendEnv{m.engine(),
                                                                                     m.manager(),
                                                                                     *down,
                                                                                     screens,
                                                                                     "device-a",
                                                                                     "test",
                                                                                     "TEST",
                                                                                     "1.0.0",
                                                                                     {}});
                        });
    // With the flag up the login is really tried, so the match is played after a failure and not
    // merely without a connection.
    match.contexts().core.isInternetAvailable(true);
    match.frame();
    match.startOffline();
    ASSERT_TRUE(match.playToEnd(7)) << match.describe();
    EXPECT_EQ(match.failureCount(), 0U) << match.describe();
    match.frame();
    // Only the login was tried; nothing else goes out before one succeeds.
    EXPECT_EQ(down->requests, 1);
    const int wins = match.contexts().core.myWins().value;
    // The match may be won or lost, so the stored count is compared with the state and not with a
    // fixed number. The default of -1 makes a count that was never written fail.
    EXPECT_EQ(match.engine().preferences().getInt("WinKey", -1), wins);
}

}  // namespace
}  // namespace velmora::testing
