#pragma once

#include <QUrl>
#include <memory>

#include "platform/engine/reachability_probe.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace velmora::qt {

// Reachability of a backend over HTTP: one HEAD request to its address. Any
// answer of the server counts, whatever its status; a request that fails or is
// given up gets no answer. Nothing but the configured address is contacted.
class HttpReachabilityProbe final : public engine::ReachabilityProbe {
  public:
    // One HEAD request and what came of it, shared by the pings that wait on it.
    struct Flight {
        QNetworkReply* reply = nullptr;  // while it is out
        bool finished = false;
        bool answered = false;
    };

    explicit HttpReachabilityProbe(QUrl backend);
    ~HttpReachabilityProbe() override;
    HttpReachabilityProbe(const HttpReachabilityProbe&) = delete;
    HttpReachabilityProbe& operator=(const HttpReachabilityProbe&) = delete;

    std::unique_ptr<Ping> send() override;

  private:
    QUrl backend_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::shared_ptr<Flight> flight_;
};

}  // namespace velmora::qt
