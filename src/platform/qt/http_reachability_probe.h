#pragma once

#include <QUrl>
#include <memory>

#include "platform/engine/reachability_probe.h"

class QNetworkAccessManager;

namespace velmora::qt {

// Reachability of a backend over HTTP: one HEAD request to its address. Any
// answer of the server counts, whatever its status; a request that fails or is
// given up gets no answer. Nothing but the configured address is contacted.
class HttpReachabilityProbe final : public engine::ReachabilityProbe {
  public:
    explicit HttpReachabilityProbe(QUrl backend);
    ~HttpReachabilityProbe() override;

    std::unique_ptr<Ping> send() override;

  private:
    QUrl backend_;
    std::unique_ptr<QNetworkAccessManager> network_;
};

}  // namespace velmora::qt
