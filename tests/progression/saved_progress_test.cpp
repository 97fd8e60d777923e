// Coins, wins and collectibles over restarts, a reinstall and the backend's
// merge at sign-in: nothing is lost and nothing counts twice, whichever side
// is ahead.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/frame_clock.h"
#include "progression/logic/id_list.h"
#include "world.h"

namespace velmora::testing {
namespace {

using backend::Operation;
using nlohmann::json;

// The backend service of the test, on a set calendar, in a folder of its own.
struct Server {
    explicit Server(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("velmora-progression-server-" + name)) {
        std::filesystem::remove_all(dir);
        calendar.set(localMoment(2026, 5, 10));
        service = std::make_shared<backend::BackendService>(dir / "backend.sqlite3",
                                                            backend::TitleData{}, calendar);
    }
    ~Server() {
        service.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // What the server holds of the player of `device`, asked as that player.
    json ask(const std::string& device, Operation operation) {
        const auto login = service->call(Operation::LoginWithAndroidDeviceID,
                                         {{"AndroidDeviceId", device}}, std::nullopt);
        const auto answer =
            service->call(operation, json::object(), login.data.value("SessionTicket", ""));
        EXPECT_TRUE(answer.ok()) << answer.failure.report();
        return answer.data;
    }
    int statistic(const std::string& device, const std::string& name) {
        const json all = ask(device, Operation::GetPlayerStatistics);
        for (const auto& s : all["Statistics"]) {
            if (s["StatisticName"] == name) return s["Value"];
        }
        return -1;
    }
    std::string data(const std::string& device, const std::string& key) {
        const json all = ask(device, Operation::GetUserData)["Data"];
        return all.contains(key) ? all[key]["Value"].get<std::string>() : std::string();
    }

    std::filesystem::path dir;
    engine::CalendarClock calendar;
    std::shared_ptr<backend::BackendService> service;
};

constexpr const char* kDevice = "device-a";

// What one run of the app shows of the player's progress.
struct Progress {
    int credit;
    int wins;
    std::string avatars;
    std::string cardBacks;
    bool operator==(const Progress&) const = default;
};

Progress progressOf(World& world) {
    return {world.credit(), world.core().myWins().value, world.core().ownedAvatars().value,
            world.core().ownedCardBack().ownedCardIndexes};
}

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << p.credit << " coins, " << p.wins << " wins, avatars " << p.avatars
               << ", card backs " << p.cardBacks;
}

// Every id of an owned list once.
void expectEachOnce(const std::string& list) {
    EXPECT_EQ(progression::parseIds(list, ',').size(), progression::distinctIds(list, ',')) << list;
}

// Records the achievements a run announces.
struct Announced {
    explicit Announced(World& world) {
        world.achievements.setListener([this](int id, bool announce) {
            if (announce) ids.push_back(id);
        });
    }
    std::vector<int> ids;
};

// An online match won 45 to 0: the fee, the reward, the achievements of a
// flawless win and avatar 103.
void winFlawlessly(World& world) {
    world.core().isPhotonOnlineGameStarting(false);
    world.core().isPhotonOnlineGameStarting(true);
    world.startMatch(false, 1);
    world.endMatch(1, 45, 0);
}

// Played without the internet, then signed in: the phone's progress stays and
// goes up to the server; later sign-ins change nothing.
TEST(SavedProgress, WhatThePhoneHasAheadOfTheServerIsKeptAndSentOnce) {
    Server server("local-ahead");
    TempFolder folder("progression-local-ahead");
    const BackendLink link{server.service, kDevice};
    {
        World first(folder.path, localMoment(2026, 5, 10), "1.0.0", link);
        first.frame();
        ASSERT_TRUE(first.logIn());
        first.settle();
        first.lifeCycle.leave();
        first.settle();
    }
    ASSERT_EQ(server.statistic(kDevice, "Coins"), 10);
    Progress ahead{};
    {
        World offline(folder.path, localMoment(2026, 5, 11), "1.0.0", link);
        Announced announced(offline);
        offline.frame();
        offline.core().createEntity().ReplaceIncreaseCredit(50);
        offline.core().ReplaceMyWins(10);
        offline.core().ReplaceCardBackRewardedFromVideo(7);
        offline.frame(2);
        winFlawlessly(offline);
        offline.lifeCycle.leave();
        ahead = progressOf(offline);
        EXPECT_EQ(ahead.credit, 10 + 50 - 10 + 18);
        EXPECT_EQ(ahead.wins, 11);
        EXPECT_TRUE(progression::hasId(ahead.avatars, ',', 103)) << ahead;
        EXPECT_TRUE(progression::hasId(ahead.cardBacks, ',', 7)) << ahead;
        EXPECT_EQ(announced.ids, (std::vector<int>{4, 17, 1, 2, 3}));
    }
    EXPECT_EQ(server.statistic(kDevice, "Coins"), 10);  // nothing went out without the internet
    for (int run = 0; run < 2; ++run) {
        World online(folder.path, localMoment(2026, 5, 12), "1.0.0", link);
        Announced announced(online);
        online.frame();
        EXPECT_EQ(progressOf(online), ahead) << "run " << run;
        ASSERT_TRUE(online.logIn());
        online.settle();
        online.lifeCycle.leave();
        online.settle();
        EXPECT_EQ(progressOf(online), ahead) << "run " << run;
        EXPECT_TRUE(announced.ids.empty()) << announced.ids.front();
        for (int id : {1, 2, 3, 4, 17}) EXPECT_TRUE(online.achievements.isEarned(id)) << id;
        EXPECT_EQ(server.statistic(kDevice, "Coins"), ahead.credit);
        EXPECT_EQ(server.statistic(kDevice, "WinKey"), ahead.wins);
        EXPECT_EQ(server.data(kDevice, "ownedAvatar"), ahead.avatars);
        EXPECT_EQ(server.data(kDevice, "OwnedCardBack"), ahead.cardBacks);
    }
}

// A reinstall signs in to an account that is ahead: the phone takes the
// server's coins, wins and collectibles once each, keeps them over restarts,
// and earns again what its wins and collectibles give.
TEST(SavedProgress, WhatTheServerHasAheadOfAReinstallIsTakenOnceAndKept) {
    Server server("server-ahead");
    Progress before{};
    {
        TempFolder old("progression-server-ahead-old");
        World phone(old.path, localMoment(2026, 5, 10), "1.0.0",
                    BackendLink{server.service, kDevice});
        phone.frame();
        ASSERT_TRUE(phone.logIn());
        phone.settle();
        phone.core().createEntity().ReplaceIncreaseCredit(490);
        phone.core().ReplaceMyWins(30);
        phone.core().ReplaceCardBackRewardedFromVideo(7);
        phone.frame(2);
        winFlawlessly(phone);
        phone.core().ReplaceObtainedAvatarsFromVideo("110");
        phone.frame();
        phone.lifeCycle.leave();
        phone.settle();
        before = progressOf(phone);
        ASSERT_EQ(server.statistic(kDevice, "Coins"), before.credit);
        ASSERT_EQ(server.data(kDevice, "ownedAvatar"), before.avatars);
    }
    TempFolder fresh("progression-server-ahead-new");
    {
        World reinstalled(fresh.path, localMoment(2026, 5, 11), "1.0.0",
                          BackendLink{server.service, kDevice});
        Announced announced(reinstalled);
        reinstalled.frame();
        EXPECT_EQ(reinstalled.credit(), 10);
        ASSERT_TRUE(reinstalled.logIn());
        reinstalled.settle();
        EXPECT_EQ(progressOf(reinstalled), before);
        EXPECT_EQ(reinstalled.core().obtainedAvatarsFromVideo().value, "110");
        // What the merged wins and lists give is earned here once more, once.
        EXPECT_EQ(announced.ids, (std::vector<int>{4, 5, 24}));
        EXPECT_FALSE(reinstalled.achievements.isEarned(3));  // kept on the old phone only
        reinstalled.lifeCycle.leave();
        reinstalled.settle();
    }
    for (const bool online : {false, true}) {
        World restarted(fresh.path, localMoment(2026, 5, 12), "1.0.0",
                        BackendLink{server.service, kDevice});
        Announced announced(restarted);
        restarted.frame();
        EXPECT_EQ(progressOf(restarted), before) << online;
        if (online) {
            ASSERT_TRUE(restarted.logIn());
            restarted.settle();
            restarted.lifeCycle.leave();
            restarted.settle();
            EXPECT_EQ(progressOf(restarted), before);
        }
        EXPECT_TRUE(announced.ids.empty()) << online;
        for (int id : {4, 5, 24}) EXPECT_TRUE(restarted.achievements.isEarned(id)) << id;
        expectEachOnce(restarted.core().ownedAvatars().value);
        expectEachOnce(restarted.core().ownedCardBack().ownedCardIndexes);
    }
    EXPECT_EQ(server.statistic(kDevice, "Coins"), before.credit);
    EXPECT_EQ(server.statistic(kDevice, "WinKey"), before.wins);
    EXPECT_EQ(server.data(kDevice, "ownedAvatar"), before.avatars);
    EXPECT_EQ(server.data(kDevice, "OwnedCardBack"), before.cardBacks);
    EXPECT_EQ(server.data(kDevice, "ObtainedAvatarsFromVideo"), "110");
}

}  // namespace
}  // namespace velmora::testing
