// velmora-relay as a process: it stops cleanly on SIGTERM, refuses a port in
// use with one clear line, and keeps bans and stored messages through kill -9.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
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

namespace velmora::relay::testing {
namespace {

namespace fs = std::filesystem;
using K = TwmKeyCodes;

// Binding to port 0 lets the system pick an unused port, and local_endpoint() reads back which
// one. The acceptor closes on return, as it must before the relay can bind the same number.
std::uint16_t freePort() {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

// A file that cannot be opened gives an empty string and no error, so a caller can search or poll
// a file that is not there yet.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Starts `program` with `args` and only `env`, its standard output on `out`
// and its errors in the file `errors` (when given). Everything is made before
// the fork: the child of a process with threads may call nothing but the
// system until it execs.
pid_t spawn(std::string program, std::vector<std::string> args, std::vector<std::string> env,
            const fs::path& errors, int out = -1) {
    // PATH is the one variable handed on from the test's own environment. It is added before envp
    // is filled, because a later push_back could move the strings that envp points at.
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    // argv and envp point into program, args and env, which are taken by value so that these are
    // the function's own copies and live until the exec. execve needs both arrays to end in a null
    // pointer.
    std::vector<char*> argv{program.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string errorFile = errors.string();
    const pid_t pid = ::fork();
    // The parent returns here, with the child's pid or with -1 when the fork failed; only the
    // child runs what follows.
    if (pid != 0) return pid;
    if (!errorFile.empty()) {
        // O_TRUNC empties a file left from before, so the lines a test counts in it are of this
        // start alone.
        const int fd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
    }
    // With the default of -1 the child keeps the test's standard output. execve returns only when
    // it fails, and the child then ends with status 127 through _exit, which skips the exit
    // handlers copied from the test.
    if (out >= 0) ::dup2(out, 1);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
}

// Starts velmora-relay headless on `port` with its data in `data`.
pid_t spawnRelay(std::uint16_t port, const fs::path& data, const fs::path& errors) {
    return spawn(VELMORA_RELAY_PROGRAM, {},
                 {"VELMORA_HEADLESS=1", "VELMORA_RELAY_PORT=" + std::to_string(port),
                  "VELMORA_DATA_DIR=" + data.string(), "VELMORA_LISTEN_ADDRESS=127.0.0.1"},
                 errors);
}

// Reads from `fd` until `size` bytes came, the writers all closed it, or the
// time ran out; what came.
std::string readFor(int fd, std::size_t size, std::chrono::milliseconds limit) {
    std::string got;
    // The end is fixed once, so bytes that trickle in do not prolong the wait.
    const auto end = net::Clock::now() + limit;
    while (got.size() < size) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - net::Clock::now());
        pollfd wait{fd, POLLIN, 0};
        // The time left is tested before the poll, since a negative timeout would make poll wait
        // without end. A result of 0 is the time running out and -1 an error; both end the loop
        // with what came so far.
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
        char chunk[64];
        // Asks for no more than is missing: with 7 wanted and 3 read, at most 4 more are taken. A
        // read of 0 means that no writer holds the pipe any longer.
        const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, size - got.size()));
        if (n <= 0) break;
        got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
}

// A refused connection is normal while the relay still starts, so it tries again with a new socket
// every 20 ms until the limit. The connection that succeeds is closed at once on return.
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
    // WNOHANG keeps waitpid from blocking, so that the limit can be checked. A child ended by a
    // signal gives 128 plus its number, 137 for SIGKILL. A child that outlives the limit is killed
    // and reaped, and the -1 cannot be mistaken for an exit status, which is never negative.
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
    // The handler is in place before the connection is asked for, so no record can come unseen. It
    // captures this, so a peer must stay where it was made.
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
    // Nothing is ever removed from got, so a message once heard stays heard. The code must match
    // too, which tells a live message from a replayed one with the same text.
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
    // The process id in the name keeps test processes running at the same time apart, and whatever
    // an earlier one left under that name is cleared first.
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

    // The second relay has a data directory of its own, so the port is all the two contend for.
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
    // Also shows that the first relay outlived the second's attempt. Had the signal itself ended
    // it, this would be 143, which is 128 + 15.
    EXPECT_EQ(waitExit(relay), 0);

    // /proc takes no new directories, not even from root, so the path fails whoever runs the test.
    // The fresh port leaves the directory as the only cause, told by status 2 where a port in use
    // gives 1.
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
    const pid_t banner =
        spawn(VELMORA_BAN_MAKER, {data.string(), "banned-id"}, {}, dir / "banner.log", ready[1]);
    // Only the child holds the write end now: its end, however it comes, ends the read.
    ::close(ready[1]);
    // 7 is the length of "banned" and its newline. Until that line has come the ban may not be on
    // the disk, so the kill has to wait for it.
    const std::string said = readFor(ready[0], 7, std::chrono::milliseconds{20000});
    ::close(ready[0]);
    if (said != "banned\n") {
        const int status = waitExit(banner, std::chrono::milliseconds{1000});
        FAIL() << "the ban maker did not ban (exit " << status
               << "): " << readFile(dir / "banner.log");
    }
    ::kill(banner, SIGKILL);
    ::waitpid(banner, nullptr, 0);

    auto port = freePort();
    pid_t relay = spawnRelay(port, data, dir / "run1.log");
    ASSERT_TRUE(listening(port));
    {
        // Declared before the peers, so it is destroyed after them.
        net::EventLoop loop;
        RawPeer listener(loop, port, "listener-1"), speaker(loop, port, "speaker-1"),
            banned(loop, port, "banned-id");
        ASSERT_TRUE(pump({&loop}, [&] {
            return listener.client.connected() && speaker.client.connected() &&
                   banned.client.connected();
        }));
        for (auto* peer : {&listener, &speaker, &banned}) peer->chat(K::StorePlayfabId, peer->me);
        listener.chat(K::Subscription, "publicChatRoom");
        // Nobody speaks until the subscription is confirmed; otherwise the first message could go
        // out before the listener is in the channel.
        ASSERT_TRUE(pump(
            {&loop}, [&] { return listener.heard("publicChatRoom", K::SubscriptionDelivery); }));
        speaker.chat(K::Global, "kept through a crash", "publicChatRoom");
        banned.chat(K::Global, "must not pass", "publicChatRoom");
        // Sent last, to give the checks below their moment: that a message was not heard means
        // something only once a later one has arrived.
        speaker.chat(K::Global, "second", "publicChatRoom");
        ASSERT_TRUE(pump({&loop}, [&] { return listener.heard("second", K::Global); }));
        EXPECT_TRUE(listener.heard("kept through a crash", K::Global));
        EXPECT_FALSE(listener.heard("must not pass", K::Global));
        // Kept within the store's write interval.
        ASSERT_TRUE(pump({&loop}, [&] {
            // Watches the file itself, so that SIGKILL comes only after the messages were written.
            // A file not yet there reads as empty and is looked at again.
            return readFile(data / RelayServerApp::kPreferencesFile).find("second") !=
                   std::string::npos;
        }));
    }
    ::kill(relay, SIGKILL);
    ::waitpid(relay, nullptr, 0);

    // A new port, so that the second run need not wait for the system to let go of the first
    // one's.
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
        // A replayed message carries code 0 where a live one carries K::Global, so these can only
        // have come from the store.
        EXPECT_TRUE(listener.heard("kept through a crash", 0));
        banned.chat(K::Global, "still banned", "publicChatRoom");
        listener.chat(K::Global, "mine", "publicChatRoom");
        // The channel's messages go back to their sender too, so the listener's own message marks
        // the moment to check that the banned one is absent.
        ASSERT_TRUE(pump({&loop}, [&] { return listener.heard("mine", K::Global); }));
        EXPECT_FALSE(listener.heard("still banned", K::Global));
    }
    ::kill(relay, SIGTERM);
    EXPECT_EQ(waitExit(relay), 0);
}

}  // namespace
}  // namespace velmora::relay::testing
