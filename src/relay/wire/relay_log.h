#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmora::relay {

enum class TwDebugLevel { All = 1, Important = 2, None = 3 };

const char* debugLevelName(TwDebugLevel level);

// The relay's own log. Lines of level `All` carry what users send (message
// texts, whispers, room payloads) and appear only when the operator asks for
// them; the default shows `Important` lines only. `engine` lines always show.
class RelayLog {
  public:
    using Sink = std::function<void(std::string_view line, bool error)>;

    // Writes to standard error.
    RelayLog();
    explicit RelayLog(Sink sink) : sink_(std::move(sink)) {}

    TwDebugLevel level() const { return level_; }
    void setLevel(TwDebugLevel level) { level_ = level; }
    // The admin selector: 0 All, 1 Important, 2 None, anything else keeps the
    // level; the result is always written.
    void SetDebugLevel(int choice);

    void SharedDebug(std::string_view message, TwDebugLevel level, bool error = false);
    void engine(std::string_view message, bool error = false) { sink_(message, error); }
    // Detail lines: shown only at level `All`.
    void trace(std::string_view message) { SharedDebug(message, TwDebugLevel::All, false); }
    bool tracing() const { return level_ == TwDebugLevel::All; }

  private:
    Sink sink_;
    TwDebugLevel level_ = TwDebugLevel::Important;
};

// Writes to standard error.
RelayLog::Sink standardErrorSink();

// Passes on at most `lines` lines a second to `sink`; the first line of a later
// second is preceded by one saying how many were left out. A client repeating
// a request that is dropped, or connecting and closing in a loop, would
// otherwise have the server write a line each time without end.
RelayLog::Sink linesPerSecondAtMost(std::size_t lines, RelayLog::Sink sink);

}  // namespace velmora::relay
