// velmora-relay as a process: it stops cleanly on SIGTERM, refuses a port in
// use with one clear line, and keeps bans and stored messages through kill -9.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio.hpp>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "integration/phone.h"
#include "platform/net/net_client.h"
#include "relay/server/relay_server_app.h"

extern char** environ;

namespace velmora::relay::testing {
namespace {

namespace fs = std::filesystem;
using K = TwmKeyCodes;

std::uint16_t freePort() {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Starts velmora-relay headless on `port` with its data in `data`.
pid_t spawnRelay(std::uint16_t port, const fs::path& data, const fs::path& errors) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    std::vector<std::string> env = {
        "VELMORA_HEADLESS=1", "VELMORA_RELAY_PORT=" + std::to_string(port),
        "VELMORA_DATA_DIR=" + data.string(), "VELMORA_LISTEN_ADDRESS=127.0.0.1"};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = VELMORA_RELAY_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::execve(program.c_str(), argv, envp.data());
    ::_exit(127);
}

bool listening(std::uint16_t port,
               std::chrono::milliseconds limit = std::chrono::milliseconds{5000}) {
    const auto end = net::Clock::now() + limit;
    while (net::Clock::now() < end) {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        std::error_code ec;
        socket.connect({asio::ip::make_address("127.0.0.1"), port}, ec);
        if (!ec) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
    return false;
}

// Exit status, or -1 when it did not end in time.
int waitExit(pid_t pid, std::chrono::milliseconds limit = std::chrono::milliseconds{5000}) {
    const auto end = net::Clock::now() + limit;
    while (net::Clock::now() < end) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

// A chat peer that sees every record as it arrives.
struct RawPeer {
    RawPeer(net::EventLoop& loop, std::uint16_t port, std::string id)
        : client(loop), me(std::move(id)) {
        client.onMessage<TwmNetworkMessage>(
            [this](TwmNetworkMessage m) { got.push_back(std::move(m)); });
        client.connect(net::Transport::Tcp, "127.0.0.1", port);
    }
    void chat(std::int32_t code, const std::string& content,
              const std::string& channel = "ServerMessage") {
        client.send(TwmNetworkMessage(content, std::string(code == K::Global ? "Global" : ""), me,
                                      channel, code));
    }
    bool heard(const std::string& content, std::int32_t code) const {
        return std::any_of(got.begin(), got.end(), [&](const auto& m) {
            return m.content == content && m.keyCode == code;
        });
    }
    net::NetClient client;
    std::string me;
    std::vector<TwmNetworkMessage> got;
};

class RelayProcess : public ::testing::Test {
  protected:
    RelayProcess()
        : dir(fs::temp_directory_path() / ("velmora-relay-process-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~RelayProcess() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(RelayProcess, StopsOnSigtermAndRefusesAPortInUse) {
    const auto port = freePort();
    const pid_t relay = spawnRelay(port, dir / "data", dir / "first.log");
    ASSERT_TRUE(listening(port));

    const pid_t second = spawnRelay(port, dir / "data2", dir / "second.log");
    EXPECT_EQ(waitExit(second), 1);
    const std::string error = readFile(dir / "second.log");
    EXPECT_NE(error.find("cannot listen on TCP 127.0.0.1:" + std::to_string(port)),
              std::string::npos)
        << error;
    // The line before every start, then the error alone.
    EXPECT_EQ(error.rfind("adding chat listeners\n", 0), 0U) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 2) << error;

    ::kill(relay, SIGTERM);
    EXPECT_EQ(waitExit(relay), 0);

    const pid_t nowhere = spawnRelay(freePort(), "/proc/velmora-nowhere", dir / "third.log");
    EXPECT_EQ(waitExit(nowhere), 2);
    EXPECT_NE(readFile(dir / "third.log")
                  .find("VELMORA_DATA_DIR=\"/proc/velmora-nowhere\" is not usable"),
              std::string::npos);
}

TEST_F(RelayProcess, BansAndStoredMessagesSurviveKillNine) {
    const fs::path data = dir / "data";
    // A ban made by the same server code in a process that is then killed.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t banner = ::fork();
    if (banner == 0) {
        net::EventLoop loop;
        RelayServerConfig config;
        config.port = 0;
        config.dataDir = data;
        RelayServerApp app(loop, config, [](std::string_view, bool) {});
        app.bans().AddOrRemoveBan(true, "banned-id");
        (void)!::write(ready[1], "k", 1);
        loop.run();
        ::_exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ::kill(banner, SIGKILL);
    ::waitpid(banner, nullptr, 0);

    auto port = freePort();
    pid_t relay = spawnRelay(port, data, dir / "run1.log");
    ASSERT_TRUE(listening(port));
    {
        net::EventLoop loop;
        RawPeer listener(loop, port, "listener-1"), speaker(loop, port, "speaker-1"),
            banned(loop, port, "banned-id");
        ASSERT_TRUE(pump({&loop}, [&] {
            return listener.client.connected() && speaker.client.connected() &&
                   banned.client.connected();
        }));
        for (auto* peer : {&listener, &speaker, &banned}) peer->chat(K::StorePlayfabId, peer->me);
        listener.chat(K::Subscription, "publicChatRoom");
        ASSERT_TRUE(pump(
            {&loop}, [&] { return listener.heard("publicChatRoom", K::SubscriptionDelivery); }));
        speaker.chat(K::Global, "kept through a crash", "publicChatRoom");
        banned.chat(K::Global, "must not pass", "publicChatRoom");
        speaker.chat(K::Global, "second", "publicChatRoom");
        ASSERT_TRUE(pump({&loop}, [&] { return listener.heard("second", K::Global); }));
        EXPECT_TRUE(listener.heard("kept through a crash", K::Global));
        EXPECT_FALSE(listener.heard("must not pass", K::Global));
        // Kept within the store's write interval.
        ASSERT_TRUE(pump({&loop}, [&] {
            return readFile(data / RelayServerApp::kPreferencesFile).find("second") !=
                   std::string::npos;
        }));
    }
    ::kill(relay, SIGKILL);
    ::waitpid(relay, nullptr, 0);

    port = freePort();
    relay = spawnRelay(port, data, dir / "run2.log");
    ASSERT_TRUE(listening(port));
    {
        net::EventLoop loop;
        RawPeer listener(loop, port, "listener-2"), banned(loop, port, "banned-id");
        ASSERT_TRUE(pump({&loop},
                         [&] { return listener.client.connected() && banned.client.connected(); }));
        listener.chat(K::StorePlayfabId, listener.me);
        banned.chat(K::StorePlayfabId, banned.me);
        listener.chat(K::Subscription, "publicChatRoom");
        // The reloaded store is replayed to the new subscriber.
        ASSERT_TRUE(pump({&loop}, [&] { return listener.heard("second", 0); }));
        EXPECT_TRUE(listener.heard("kept through a crash", 0));
        banned.chat(K::Global, "still banned", "publicChatRoom");
        listener.chat(K::Global, "mine", "publicChatRoom");
        ASSERT_TRUE(pump({&loop}, [&] { return listener.heard("mine", K::Global); }));
        EXPECT_FALSE(listener.heard("still banned", K::Global));
    }
    ::kill(relay, SIGTERM);
    EXPECT_EQ(waitExit(relay), 0);
}

}  // namespace
}  // namespace velmora::relay::testing
