#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace velmora::backend {

struct RawAnswer {
    int status = 0;
    std::string head;
    std::string body;
};

// A client that sends exactly the bytes it is given, as a careless or hostile
// one would, over a plain socket to the loopback.
class RawConnection {
  public:
    // From `from`, another loopback address, when given.
    explicit RawConnection(std::uint16_t port, const char* from = nullptr)
        : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
        if (from != nullptr) {
            sockaddr_in source{};
            source.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &source.sin_addr);
            ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }

    // False once the server has closed its side.
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const auto sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // The next answer, or nothing when the connection ends or time runs out first.
    std::optional<RawAnswer> answer(std::chrono::milliseconds within = std::chrono::seconds(5)) {
        const auto until = std::chrono::steady_clock::now() + within;
        std::size_t headEnd = 0;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
            if (!fill(until)) return std::nullopt;
        }
        RawAnswer answer;
        answer.head = buffer_.substr(0, headEnd);
        answer.status = std::stoi(answer.head.substr(answer.head.find(' ') + 1));
        std::size_t length = 0;
        if (const auto at = answer.head.find("Content-Length: "); at != std::string::npos) {
            length = std::stoul(answer.head.substr(at + 16));
        }
        const bool bodyless = std::exchange(noBody_, false);
        const std::size_t total = headEnd + 4 + (bodyless ? 0 : length);
        while (buffer_.size() < total) {
            if (!fill(until)) return std::nullopt;
        }
        answer.body = buffer_.substr(headEnd + 4, total - headEnd - 4);
        buffer_.erase(0, total);
        return answer;
    }
    // The next answer belongs to a HEAD request and has no body.
    void expectNoBody() { noBody_ = true; }

    // True when the server closes the connection within the time; what it
    // sends before that is dropped.
    bool closedWithin(std::chrono::milliseconds within) {
        const auto until = std::chrono::steady_clock::now() + within;
        while (fill(until)) buffer_.clear();
        return ended_;
    }

  private:
    bool fill(std::chrono::steady_clock::time_point until) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        pollfd wait{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char chunk[16384];
        const auto got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) {
            ended_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int fd_;
    bool connected_ = false;
    bool ended_ = false;
    bool noBody_ = false;
    std::string buffer_;
};

}  // namespace velmora::backend
