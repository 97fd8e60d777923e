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
    explicit HttpPing(QNetworkReply* reply) : reply_(reply) {
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            answered_ = status.isValid();
            reply->deleteLater();
        });
    }
    ~HttpPing() override {
        if (reply_ != nullptr) {
            QObject::disconnect(reply_, nullptr, nullptr, nullptr);
            reply_->abort();
            reply_->deleteLater();
        }
    }
    bool answered() const override { return answered_; }

  private:
    QPointer<QNetworkReply> reply_;
    bool answered_ = false;
};

}  // namespace

HttpReachabilityProbe::HttpReachabilityProbe(QUrl backend)
    : backend_(std::move(backend)), network_(std::make_unique<QNetworkAccessManager>()) {}

HttpReachabilityProbe::~HttpReachabilityProbe() = default;

std::unique_ptr<engine::ReachabilityProbe::Ping> HttpReachabilityProbe::send() {
    QNetworkRequest request(backend_);
    request.setTransferTimeout(kTransferTimeoutMs);
    return std::make_unique<HttpPing>(network_->head(request));
}

}  // namespace velmora::qt
