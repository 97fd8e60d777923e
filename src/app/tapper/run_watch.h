#pragma once

#include <QObject>
#include <QUrl>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/reachability_probe.h"

namespace velmora::engine {
class Log;
}

namespace velmora::tapper {

// The network as the reachability test sees it: a ping is answered while the
// network is up.
class SwitchedNetwork final : public engine::ReachabilityProbe {
  public:
    std::unique_ptr<Ping> send() override;
    std::shared_ptr<bool> up = std::make_shared<bool>(true);
};

// What a run must not produce: failures of the phone's log and warnings of Qt
// (the scene's among them). Web pages the game would open are written down
// instead, and every request off this machine is refused. One at a time.
class RunWatch : public QObject {
    Q_OBJECT
  public:
    static constexpr std::size_t kRecentLines = 24;

    RunWatch();
    ~RunWatch() override;
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

    // Follows a phone's log. The game writes some lines of its play at error
    // level; they are counted in `errorLines`, not failures. The log's
    // failures are read from its own count.
    void attach(engine::Log& log, std::map<std::string, std::int64_t>& errorLines);

    Q_INVOKABLE void openUrl(const QUrl& url);

    // The last lines of the log and of Qt, for a failure's report.
    std::string recentLines() const;

    // Qt's warnings since they were last taken.
    std::vector<std::string> failures;

  private:
    void remember(std::string_view line);
    static void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);

    std::deque<std::string> recent_;
};

}  // namespace velmora::tapper
