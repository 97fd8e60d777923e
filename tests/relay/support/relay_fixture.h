/*
 * Runs a master and a chat server inside the test process, with preferences kept in a directory of
 * the test's own. The helpers hand requests straight to the master, then run the clock's ready
 * work, and what the servers send back piles up in the port for the test to read. A rebuild
 * replaces the servers and the preferences objects, while the port, clock, log lines and random
 * generator carry on.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/engine/file_preferences.h"
#include "platform/engine/random.h"
#include "platform/net/manual_scheduler.h"
#include "relay/chat/ban_manager.h"
#include "relay/chat/chat_server.h"
#include "relay/server/twm_master_server.h"
#include "relay/wire/key_codes.h"
#include "support/recording_port.h"

namespace velmora::relay::testing {

// The master and chat servers over a recording port and a hand-stepped clock.
class RelayFixture : public ::testing::Test {
  protected:
    RelayFixture() {
        dir_ = std::filesystem::temp_directory_path() /
               ("velmora-relay-test-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run under the same name would otherwise be loaded as
        // preferences.
        std::filesystem::remove_all(dir_);
        rebuild();
    }
    ~RelayFixture() override {
        // Users go before what they were handed by reference, and all of them before the directory
        // is removed.
        master.reset();
        chat.reset();
        bans.reset();
        saver.reset();
        prefs.reset();
        std::filesystem::remove_all(dir_);
    }

    // A fresh server over the same preferences file, as after a restart.
    void rebuild(RelayLimits limits = {}) {
        // Assignment alone would build each new object while the old one still lived, and free the
        // old preferences under a saver that refers to them.
        master.reset();
        chat.reset();
        bans.reset();
        saver.reset();
        prefs = std::make_unique<engine::FilePreferences>(dir_ / "prefs");
        saver = std::make_unique<PreferencesSaver>(*prefs, clock);
        bans = std::make_unique<TWBanManager>(*saver, log);
        bans->Load();
        chat = std::make_unique<TarnwickMirrorServer_CHAT>(port, clock, log, *saver, *bans, limits);
        master = std::make_unique<TwmMasterServer>(port, clock, log, random, *chat, limits);
        master->Start();
        chat->OnServerStarted();
    }

    void connect(net::ConnectionId conn) {
        port.open(conn);
        // The port must list the connection first, since it refuses records to an unknown one.
        master->OnConnectedEvent(conn);
        clock.runReady();
    }
    void disconnect(net::ConnectionId conn) {
        // The master hears of it while the port can still give the address.
        master->OnDisconnectedEvent(conn);
        port.drop(conn);
        clock.runReady();
    }
    void send(net::ConnectionId conn, std::int32_t code, WireText content,
              WireText content2 = std::string("Request"), WireText sender = std::string(""),
              WireText channel = std::string("Global")) {
        master->RegisterHandlers(
            conn, TwmNetworkMessage(std::move(content), std::move(content2), std::move(sender),
                                    std::move(channel), code));
        clock.runReady();
    }
    // A connection that registered as `id` playing `game`, its mail cleared.
    void player(net::ConnectionId conn, const std::string& id,
                const std::string& game = "ClassicVelmora") {
        connect(conn);
        send(conn, TwmKeyCodes::UniqueId, game, std::string("Request"), id);
        // This drops the unread records of every connection, not just this one.
        port.clearAll();
    }
    static std::string options(
        const std::string& name,
        const std::string& props = "MainGame*ClassicVelmora^GameVariant*Standard",
        const std::string& lobby = "test^GameVariant", int max = 2, int ttl = 1) {
        // Fields are joined by the two UTF-8 bytes of "æ": name "r" with the defaults starts
        // "ræTrueæTrueæ2æ1æMainGame*".
        return name + "\xC3\xA6True\xC3\xA6True\xC3\xA6" + std::to_string(max) + "\xC3\xA6" +
               std::to_string(ttl) + "\xC3\xA6" + props + "\xC3\xA6" + lobby;
    }
    void create(net::ConnectionId conn, const std::string& name, int max = 2) {
        send(
            conn, TwmKeyCodes::CreateRoom,
            options(name, "MainGame*ClassicVelmora^GameVariant*Standard", "test^GameVariant", max));
    }

    RecordingPort port;
    net::ManualScheduler clock;
    LogLines lines;
    // The sink captures the address of `lines`, so `lines` is declared first and outlives the log.
    RelayLog log{lines.sink()};
    // A fixed seed repeats the same draws on each run.
    engine::Random random{7};
    std::unique_ptr<engine::FilePreferences> prefs;
    std::unique_ptr<PreferencesSaver> saver;
    std::unique_ptr<TWBanManager> bans;
    std::unique_ptr<TarnwickMirrorServer_CHAT> chat;
    std::unique_ptr<TwmMasterServer> master;

  private:
    std::filesystem::path dir_;
};

}  // namespace velmora::relay::testing
