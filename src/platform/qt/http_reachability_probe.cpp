#include "platform/qt/http_reachability_probe.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace velmora::qt {

namespace {

// A request left unanswered this long is dropped by the network layer too, so a
// dead backend holds no sockets open; the sender's own time-out is shorter.
constexpr int kTransferTimeoutMs = 15000;

class HttpPing final : public engine::ReachabilityProbe::Ping {
  public:
    explicit HttpPing(std::shared_ptr<const HttpReachabilityProbe::Flight> flight)
        : flight_(std::move(flight)) {}
    bool answered() const override { return flight_->answered; }

  private:
    std::shared_ptr<const HttpReachabilityProbe::Flight> flight_;
};

}  // namespace

HttpReachabilityProbe::HttpReachabilityProbe(QUrl backend)
    : backend_(std::move(backend)), network_(std::make_unique<QNetworkAccessManager>()) {}

HttpReachabilityProbe::~HttpReachabilityProbe() {
    // A request still out is given up with the probe; pings kept longer see
    // it unanswered.
    if (flight_ && flight_->reply != nullptr) {
        QObject::disconnect(flight_->reply, nullptr, nullptr, nullptr);
        flight_->reply->abort();
        flight_->reply->deleteLater();
    }
}

// A ping sent while an earlier request is still out waits for that one's
// answer instead of starting another, which the network layer would open a
// further connection for; a given-up ping leaves its request running for the
// next one. So the probe has at most one request out, on one connection.
std::unique_ptr<engine::ReachabilityProbe::Ping> HttpReachabilityProbe::send() {
    if (!flight_ || flight_->finished) {
        auto flight = std::make_shared<Flight>();
        QNetworkRequest request(backend_);
        request.setTransferTimeout(kTransferTimeoutMs);
        QNetworkReply* reply = network_->head(request);
        flight->reply = reply;
        QObject::connect(reply, &QNetworkReply::finished, reply, [flight, reply] {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            flight->answered = status.isValid();
            flight->finished = true;
            flight->reply = nullptr;
            reply->deleteLater();
        });
        flight_ = std::move(flight);
    }
    return std::make_unique<HttpPing>(flight_);
}

}  // namespace velmora::qt
