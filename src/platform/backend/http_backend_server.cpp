#include "platform/backend/http_backend_server.h"

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/backend/answer.h"
#include "platform/backend/backend_service.h"
#include "platform/backend/http_connection.h"
#include "platform/backend/http_status.h"

namespace velmora::backend {

namespace {
constexpr std::string_view kOperationPath = "/Client/";
// Out of descriptors, accepting waits this long before it tries again.
constexpr std::chrono::milliseconds kAcceptBackoff{100};
constexpr std::string_view kLoginOperation = "LoginWithAndroidDeviceID";
// The new players an address may make come back over this time.
constexpr std::chrono::hours kNewPlayersRefill{1};

// The operation named by a path of the form /Client/<Operation>, or nothing.
std::optional<std::string> operationOf(const HttpRequest& request) {
    if (request.method != "POST" || !request.path.starts_with(kOperationPath)) {
        return std::nullopt;
    }
    auto name = request.path.substr(kOperationPath.size());
    const bool letters =
        std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
    if (name.empty() || !letters) return std::nullopt;
    return name;
}

// Without `mayCreate`, a sign-in of a device that has no player yet is
// refused rather than making one; every other answer is the service's.
Answer answerTo(BackendService& service, const HttpRequest& request, bool mayCreate) {
    const auto operation = operationOf(request);
    if (!operation) {
        return Answer::refusal(http::kNotFound, errors::kNotFound, "Use POST /Client/<Operation>");
    }
    auto body = deserializeBody(request.body);
    if (body.is_discarded()) {
        return Answer::refusal(http::kBadRequest, errors::kInvalidRequest, "The body is not JSON");
    }
    std::optional<std::string> ticket;
    if (const auto* value = request.header("x-authorization")) ticket = *value;
    const bool mayNotCreate = !mayCreate && *operation == kLoginOperation && body.is_object() &&
                              body.value("CreateAccount", nlohmann::json()) == true;
    if (mayNotCreate) body["CreateAccount"] = false;
    auto answer = service.call(*operation, body, ticket);
    if (mayNotCreate && answer.failure.error == errors::kAccountNotFound) {
        return Answer::refusal(http::kServiceUnavailable, errors::kServiceUnavailable,
                               "Too many new players from this address; try again later");
    }
    return answer;
}

// Asio reports these in a category of its own, which does not compare equal
// to std::errc, so the raw values are what is matched.
bool outOfDescriptors(const std::error_code& error) {
    if (error.category() != asio::error::get_system_category()) return false;
    const int value = error.value();
    return value == EMFILE || value == ENFILE || value == ENOBUFS || value == ENOMEM;
}
}  // namespace

// Counts what the operator should hear of and writes each kind at most once a
// second, with how many there were since its last line.
class OperatorLog {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kEvery{1};

    OperatorLog(asio::io_context& io, HttpBackendServer::Log log)
        : timer_(io), log_(std::move(log)) {}

    void note(const std::string& kind) {
        auto& tally = tallies_[kind];
        ++tally.pending;
        ++tally.total;
        const auto now = Clock::now();
        if (now - tally.written >= kEvery) {
            write(kind, tally, now);
        } else {
            armFor(tally.written + kEvery);
        }
    }
    // At once, whatever came before.
    void line(const std::string& text) { log_(text); }
    // Writes what is still counted, and stops the timer.
    void stop() {
        flush(true);
        timer_.cancel();
        armed_ = false;
    }

  private:
    struct Tally {
        std::uint64_t pending = 0;
        std::uint64_t total = 0;
        Clock::time_point written;
    };

    void write(const std::string& kind, Tally& tally, Clock::time_point now) {
        log_(kind + ": " + std::to_string(tally.pending) +
             (tally.pending == tally.total ? "" : " (" + std::to_string(tally.total) + " in all)"));
        tally.pending = 0;
        tally.written = now;
    }
    // The timer wakes for the first kind whose second is up; one line of a
    // kind never follows its last by less.
    void armFor(Clock::time_point due) {
        if (armed_ && timer_.expiry() <= due) return;
        armed_ = true;
        timer_.expires_at(due);
        timer_.async_wait([this](const std::error_code& error) {
            if (error) return;  // cancelled: stopped, or set for another moment
            armed_ = false;
            flush(false);
        });
    }
    // Writes the kinds whose second is up, or all when `all`, and sets the
    // timer for the rest.
    void flush(bool all) {
        const auto now = Clock::now();
        for (auto& [kind, tally] : tallies_) {
            if (tally.pending == 0) continue;
            if (all || now - tally.written >= kEvery) {
                write(kind, tally, now);
            } else {
                armFor(tally.written + kEvery);
            }
        }
    }

    asio::steady_timer timer_;
    HttpBackendServer::Log log_;
    // The kinds are a few fixed texts, so this stays small.
    std::map<std::string, Tally> tallies_;
    bool armed_ = false;
};

struct HttpBackendServer::Loop {
    using Connection = std::shared_ptr<HttpConnection>;
    struct Job {
        Connection connection;
        HttpRequest request;
    };
    // What the service's thread hands back with an answer.
    struct Served {
        HttpAnswer answer;
        bool created = false;  // a new player was made
        bool refusedNew = false;
    };
    // The new players an address may still make; it fills again over
    // kNewPlayersRefill, up to the cap.
    struct NewPlayers {
        double left = 0;
        std::chrono::steady_clock::time_point at;
    };
    // What one address holds: its connections and its requests waiting for
    // the service, in the order they came.
    struct Peer {
        std::size_t connections = 0;
        std::size_t inFlight = 0;  // waiting, and the one in the service
        std::deque<Job> waiting;
        bool inTurn = false;
        // The service time this address has had, on the clock of `served`:
        // the address that has had least goes next.
        std::chrono::nanoseconds served{};
    };

    Loop(BackendService& s, Limits l, Log log)
        : service(s),
          limits(l),
          acceptor(io),
          backoff(io),
          operatorLog(
              io, log ? std::move(log) : [](const std::string& text) {
                  std::fprintf(stderr, "%s\n", text.c_str());
              }) {
        hooks.serve = [this](Connection connection, HttpRequest request) {
            enqueue(std::move(connection), std::move(request));
        };
        hooks.closed = [this](HttpConnection* gone) { closed(gone); };
        hooks.report = [this](const std::string& kind) { operatorLog.note(kind); };
    }

    void accept() {
        acceptor.async_accept([this](const std::error_code& error, asio::ip::tcp::socket socket) {
            if (!acceptor.is_open()) return;
            if (!error) {
                adopt(std::move(socket));
            } else if (outOfDescriptors(error) && !makeRoom(nullptr)) {
                // Nothing to close for a descriptor: wait for one to come free.
                operatorLog.note("out of descriptors, accepting waits 0.1 s");
                backoff.expires_after(kAcceptBackoff);
                backoff.async_wait([this](const std::error_code& cancelled) {
                    if (!cancelled && acceptor.is_open()) accept();
                });
                return;
            }
            accept();
        });
    }

    void adopt(asio::ip::tcp::socket socket) {
        std::error_code error;
        const auto endpoint = socket.remote_endpoint(error);
        if (error) return;  // gone already
        const auto address = endpoint.address();
        const auto known = peers.find(address);
        const std::size_t held = known == peers.end() ? 0 : known->second.connections;
        const bool room = held >= limits.connectionsPerAddress       ? makeRoom(&address)
                          : connections.size() >= limits.connections ? makeRoom(nullptr)
                                                                     : true;
        if (!room) {
            operatorLog.note("closed a new connection: no room for it");
            socket.close(error);
            return;
        }
        socket.set_option(asio::ip::tcp::no_delay(true), error);
        auto connection =
            std::make_shared<HttpConnection>(std::move(socket), address, kMaxBodyBytes, hooks);
        connections.emplace(connection.get(), connection);
        ++peers[address].connections;
        connection->start();
    }

    // Closes one connection for a new one, of `address` alone when given.
    bool makeRoom(const asio::ip::address* address) {
        // Lower goes first: refused or timed out; then the address that holds
        // most; then one that never spoke, longest so; then one mid-request
        // or between requests, the one that has sent nothing for longest (so
        // a request dribbled a byte at a time does not outlast a phone's
        // connection idle for a moment between its requests); then busy,
        // longest so.
        using Rank = std::tuple<int, std::size_t, std::size_t, HttpConnection::Clock::time_point>;
        const auto rankOf = [this](const HttpConnection& c) {
            const std::size_t state = c.silent() && !c.heard()    ? 0
                                      : c.silent() || c.reading() ? 1
                                                                  : 2;
            return Rank(c.ending() ? 0 : 1, limits.connections - peers[c.peer()].connections, state,
                        state == 1 ? c.quietSince() : c.since());
        };
        Connection chosen;
        Rank best;
        for (const auto& [key, connection] : connections) {
            if (connection->closed() || (address != nullptr && connection->peer() != *address)) {
                continue;
            }
            const auto rank = rankOf(*connection);
            if (!chosen || rank < best) {
                chosen = connection;
                best = rank;
            }
        }
        if (!chosen) return false;
        const char* state = chosen->silent()    ? "silent"
                            : chosen->reading() ? "mid-request"
                                                : "busy";
        operatorLog.note(std::get<0>(best) == 0
                             ? std::string("closed a refused connection to make room")
                             : std::string("closed a ") + state +
                                   " connection of the address holding most to make room");
        chosen->close();
        return true;
    }

    void closed(HttpConnection* gone) {
        const auto found = connections.find(gone);
        if (found == connections.end()) return;
        if (const auto peer = peers.find(gone->peer()); peer != peers.end()) {
            --peer->second.connections;
            forgetIfDone(peer);
        }
        connections.erase(found);  // last: it may hold the last owner of `gone`
    }

    void forgetIfDone(std::unordered_map<asio::ip::address, Peer>::iterator peer) {
        if (peer->second.connections == 0 && peer->second.inFlight == 0) peers.erase(peer);
    }

    void enqueue(Connection connection, HttpRequest request) {
        auto& peer = peers[connection->peer()];
        if (peer.inFlight >= limits.requestsPerAddress) {
            operatorLog.note("refused with 503: too many requests of one address waiting");
            const auto refusal =
                Answer::refusal(http::kServiceUnavailable, errors::kServiceUnavailable,
                                "Too many requests of this address are waiting");
            connection->answer({refusal.code, serializeBody(refusal.envelope()), true});
            return;
        }
        ++peer.inFlight;
        peer.waiting.push_back({std::move(connection), std::move(request)});
        if (!peer.inTurn) {
            peer.inTurn = true;
            // Time not asked for is not saved up: an address that comes back
            // starts level with the one served last, which had least.
            peer.served = std::max(peer.served, served);
            turns.push_back(peer.waiting.back().connection->peer());
        }
        dispatch();
    }

    // Hands the service the next request: of the address that has had least
    // of the service's time (of equals, the one waiting longest), the request
    // that has waited longest. One at a time, so that the turn is taken afresh
    // for every request, and a client whose requests cost the most waits the
    // longest, not one that asks often for little.
    void dispatch() {
        while (!busy && !turns.empty()) {
            const auto next = std::min_element(
                turns.begin(), turns.end(),
                [this](const auto& a, const auto& b) { return peers[a].served < peers[b].served; });
            const auto address = *next;
            turns.erase(next);
            auto& peer = peers[address];
            served = peer.served;
            Job job = std::move(peer.waiting.front());
            peer.waiting.pop_front();
            if (peer.waiting.empty()) {
                peer.inTurn = false;
            } else {
                turns.push_back(address);
            }
            if (job.connection->closed()) {
                --peer.inFlight;
                forgetIfDone(peers.find(address));
                continue;
            }
            busy = true;
            // Answers are made one at a time, so what is left to an address
            // cannot change between this look and the answer.
            const bool mayCreate = newPlayersLeft(address) >= 1;
            // The work guard keeps the loop running until the answer is back.
            asio::post(work, [this, job = std::move(job), mayCreate,
                              guard = asio::make_work_guard(io)]() mutable {
                const auto start = std::chrono::steady_clock::now();
                auto result = answerSafely(job.request, mayCreate);
                const auto took = std::chrono::steady_clock::now() - start;
                asio::post(io, [this, connection = std::move(job.connection),
                                result = std::move(result), took] {
                    busy = false;
                    const auto holder = peers.find(connection->peer());
                    if (holder != peers.end()) {
                        holder->second.served += took;
                        --holder->second.inFlight;
                        forgetIfDone(holder);
                    }
                    if (result.created) newPlayers[connection->peer()].left -= 1;
                    if (result.refusedNew) {
                        operatorLog.note("refused a new player: too many of one address");
                    }
                    connection->answer(result.answer);
                    dispatch();
                });
            });
        }
    }

    // On the service's thread. A failure of ours is logged with its cause;
    // the client is told only that it happened.
    Served answerSafely(const HttpRequest& request, bool mayCreate) {
        Answer answer;
        std::string cause;
        try {
            answer = answerTo(service, request, mayCreate);
            // The service's own 500s (the disk, a lock held too long) carry
            // their cause in the message.
            if (answer.code == http::kInternalError) cause = answer.failure.errorMessage;
        } catch (const std::exception& failure) {
            cause = failure.what();
            answer.code = http::kInternalError;
        }
        if (answer.code == http::kInternalError) {
            asio::post(io, [this, path = request.path, cause] {
                operatorLog.line("answered 500 to " + path + ": " + cause);
            });
            answer = Answer::refusal(http::kInternalError, errors::kInternalError,
                                     "The backend failed to answer; try again");
        }
        const bool created = answer.ok() && answer.data.value("NewlyCreated", false);
        const bool refusedNew = !mayCreate && answer.code == http::kServiceUnavailable;
        return {{answer.code, serializeBody(answer.envelope())}, created, refusedNew};
    }

    // What `address` may still make of new players, filled again for the
    // time since it was last looked at. The addresses that have made none
    // lately are not kept: they are at the cap.
    double newPlayersLeft(const asio::ip::address& address) {
        const auto now = std::chrono::steady_clock::now();
        const auto cap = static_cast<double>(limits.newPlayersPerAddress);
        const auto filled = [&](const NewPlayers& budget) {
            const std::chrono::duration<double> since = now - budget.at;
            return std::min(cap, budget.left + cap * (since / kNewPlayersRefill));
        };
        if (newPlayers.size() >= newPlayersPruneAt) {
            std::erase_if(newPlayers,
                          [&](const auto& entry) { return filled(entry.second) >= cap; });
            newPlayersPruneAt = std::max(kNewPlayersKept, 2 * newPlayers.size());
        }
        const auto found = newPlayers.try_emplace(address, NewPlayers{cap, now}).first;
        found->second = {filled(found->second), now};
        return found->second.left;
    }

    void shutdown() {
        std::error_code ignored;
        acceptor.close(ignored);
        backoff.cancel();
        operatorLog.stop();
        std::vector<Connection> open;
        for (const auto& entry : connections) open.push_back(entry.second);
        for (const auto& connection : open) connection->closeWhenIdle();
    }

    BackendService& service;
    Limits limits;
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor;
    asio::steady_timer backoff;
    OperatorLog operatorLog;
    HttpConnectionHooks hooks;
    std::unordered_map<HttpConnection*, Connection> connections;
    std::unordered_map<asio::ip::address, Peer> peers;
    std::deque<asio::ip::address> turns;  // addresses with requests waiting
    std::chrono::nanoseconds served{};    // of the address served last
    std::unordered_map<asio::ip::address, NewPlayers> newPlayers;
    static constexpr std::size_t kNewPlayersKept = 1024;
    std::size_t newPlayersPruneAt = kNewPlayersKept;  // entries before the full ones go
    bool busy = false;                                // a request is in the service
    // The service's calls run one at a time anyway; one thread is all they use.
    asio::thread_pool work{1};  // last: joined before what its tasks touch goes
};

HttpBackendServer::HttpBackendServer(BackendService& service)
    : HttpBackendServer(service, Limits{}, {}) {}

HttpBackendServer::HttpBackendServer(BackendService& service, Limits limits, Log log)
    : loop_(std::make_unique<Loop>(service, limits, std::move(log))) {}

HttpBackendServer::~HttpBackendServer() {
    loop_->work.join();
}

std::optional<std::string> HttpBackendServer::bind(const std::string& address, std::uint16_t port) {
    const std::string where = address + ":" + std::to_string(port);
    std::error_code error;
    asio::ip::tcp::resolver resolver(loop_->io);
    const auto found = resolver.resolve(address, std::to_string(port),
                                        asio::ip::resolver_base::numeric_service, error);
    if (error || found.empty()) return "cannot listen on " + where + ": unknown address";
    const asio::ip::tcp::endpoint endpoint = *found.begin();
    auto& acceptor = loop_->acceptor;
    acceptor.open(endpoint.protocol(), error);
    if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        std::error_code ignored;
        acceptor.close(ignored);
        if (error == std::errc::address_in_use) {
            return "cannot listen on " + where + ": the port is already in use";
        }
        return "cannot listen on " + where + ": " + error.message();
    }
    port_ = acceptor.local_endpoint().port();
    return std::nullopt;
}

void HttpBackendServer::run() {
    loop_->accept();
    loop_->io.run();
}

void HttpBackendServer::stop() {
    asio::post(loop_->io, [loop = loop_.get()] { loop->shutdown(); });
}

}  // namespace velmora::backend
