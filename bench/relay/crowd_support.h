#pragma once

// What the crowd benchmark needs around its clients: the relay as a child
// process, its CPU and memory read from /proc, and one relay client that
// records what it hears.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio.hpp>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/event_loop.h"
#include "platform/net/net_client.h"
#include "relay/wire/key_codes.h"
#include "relay/wire/network_message.h"

namespace velmora::bench {

using Clock = std::chrono::steady_clock;
using relay::TwmKeyCodes;
using relay::TwmNetworkMessage;

inline std::uint64_t nowNs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
            .count());
}

inline std::uint16_t freePort() {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

struct RelayProcess {
    pid_t pid = -1;
    std::uint16_t port = 0;
};

// Starts the relay headless on a free port and waits until it listens.
inline RelayProcess startRelay(const std::string& program, const std::string& dataDir) {
    RelayProcess relay;
    relay.port = freePort();
    relay.pid = ::fork();
    if (relay.pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<std::string> env = {"VELMORA_HEADLESS=1",
                                        "VELMORA_RELAY_PORT=" + std::to_string(relay.port),
                                        "VELMORA_DATA_DIR=" + dataDir};
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string path = program;
        char* argv[] = {path.data(), nullptr};
        ::execve(path.c_str(), argv, envp.data());
        ::_exit(127);
    }
    const auto end = Clock::now() + std::chrono::seconds{5};
    while (Clock::now() < end) {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        std::error_code ec;
        socket.connect({asio::ip::make_address("127.0.0.1"), relay.port}, ec);
        if (!ec) return relay;
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
    std::fprintf(stderr, "velmora-bench-relay-crowd: %s did not start\n", program.c_str());
    std::exit(1);
}

inline void stopRelay(RelayProcess& relay) {
    if (relay.pid <= 0) return;
    ::kill(relay.pid, SIGTERM);
    ::waitpid(relay.pid, nullptr, 0);
    relay.pid = -1;
}

// CPU seconds the process has used, all its threads together.
inline double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoul(field);
        if (i == 15) stime = std::stoul(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

inline double rssMiB(pid_t pid, const char* field = "VmRSS:") {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string name = field;
    while (std::getline(in, line)) {
        if (line.rfind(name, 0) == 0) return std::stod(line.substr(name.size())) / 1024.0;
    }
    return 0;
}

// One relay client: registers when welcomed and keeps what it was told.
struct Peer {
    Peer(net::EventLoop& loop, std::string uid) : client(loop), id(std::move(uid)) {
        client.onMessage<TwmNetworkMessage>([this](TwmNetworkMessage m) { handle(m); });
        client.onDisconnected([this] { closed = true; });
    }
    void handle(const TwmNetworkMessage& m) {
        switch (m.keyCode) {
            case TwmKeyCodes::OnConnectedToServer:
                welcomedAt = Clock::now();
                welcomed = true;
                if (registerOnWelcome) send(TwmKeyCodes::UniqueId, "ClassicVelmora");
                break;
            case TwmKeyCodes::CountOfPlayersInRoom:
                count = std::stol(m.content.value_or("0"));
                countAt = Clock::now();
                break;
            case TwmKeyCodes::OnCreatedRoomSuccess:
            case TwmKeyCodes::OnJoinedRoomSuccess:
                inRoom = true;
                break;
            case TwmKeyCodes::InRoomMessage:
                if (onMove) onMove(*m.content);
                break;
            case TwmKeyCodes::SubscriptionDelivery:
                subscribed = true;
                break;
            case TwmKeyCodes::Global:
                if (onChat) onChat(m.content.value_or(""));
                break;
            default:
                break;
        }
    }
    void send(std::int32_t code, std::string content) {
        client.send(TwmNetworkMessage(
            std::move(content), std::string("Request"), id,
            std::string(code == TwmKeyCodes::InRoomMessage ? "InRoom" : "Global"), code));
    }
    void chat(std::int32_t code, std::string content, std::string channel = "ServerMessage") {
        client.send(TwmNetworkMessage(std::move(content),
                                      std::string(code == TwmKeyCodes::Global ? "Global" : ""), id,
                                      std::move(channel), code));
    }

    net::NetClient client;
    std::string id;
    bool registerOnWelcome = true;
    bool welcomed = false, closed = false, inRoom = false, subscribed = false;
    long count = -1;
    Clock::time_point welcomedAt{}, countAt{};
    std::function<void(const std::string&)> onMove;
    std::function<void(const std::string&)> onChat;
};

inline std::string roomOptions(const std::string& name) {
    const std::string A = "\xC3\xA6";
    return name + A + "True" + A + "True" + A + "2" + A + "1" + A +
           "MainGame*ClassicVelmora^GameVariant*Standard" + A + "test^GameVariant";
}

}  // namespace velmora::bench
