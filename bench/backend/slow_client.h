#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Clients that send a request head as slowly as they dare, half of them a
// byte a second and half a header line every two seconds; each connects again
// when it is cut off.
class SlowClients {
  public:
    struct CutOffs {
        int count = 0;
        double longest = 0;  // seconds a connection was held before its cut-off
    };

    SlowClients(int port, int clients) {
        for (int i = 0; i < clients; ++i) {
            threads_.emplace_back([this, port, byByte = i % 2 == 0] { run(port, byByte); });
        }
    }
    ~SlowClients() { stop(); }
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;

    CutOffs stop() {
        done_ = true;
        for (auto& t : threads_) {
            if (t.joinable()) t.join();
        }
        const std::lock_guard lock(mutex_);
        return cutOffs_;
    }

  private:
    static constexpr const char* kHead =
        "POST /Client/GetUserData HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
        "application/json\r\nX-Padding-1: slow\r\nX-Padding-2: slow\r\nX-Padding-3: slow\r\n"
        "X-Padding-4: slow\r\nContent-Length: 2\r\n\r\n{}";

    void run(int port, bool byByte) {
        const std::string head = kHead;
        while (!done_) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                continue;
            }
            const auto start = std::chrono::steady_clock::now();
            bool cut = false;
            std::size_t at = 0;
            while (!done_ && !cut && at < head.size()) {
                const std::size_t piece = byByte ? 1 : head.find("\r\n", at) + 2 - at;
                cut = ::send(fd, head.data() + at, piece, MSG_NOSIGNAL) <= 0;
                at += piece;
                // Waits its interval in small steps, watching for the cut-off.
                const auto wait = byByte ? std::chrono::seconds(1) : std::chrono::seconds(2);
                for (auto slept = std::chrono::milliseconds(0); !done_ && !cut && slept < wait;
                     slept += std::chrono::milliseconds(50)) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    char sink[512];
                    const auto got = ::recv(fd, sink, sizeof sink, MSG_DONTWAIT);
                    cut = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
                }
            }
            ::close(fd);
            if (cut) {
                const std::chrono::duration<double> held = std::chrono::steady_clock::now() - start;
                const std::lock_guard lock(mutex_);
                ++cutOffs_.count;
                cutOffs_.longest = std::max(cutOffs_.longest, held.count());
            }
        }
    }

    std::atomic<bool> done_ = false;
    std::mutex mutex_;
    CutOffs cutOffs_;
    std::vector<std::thread> threads_;
};
