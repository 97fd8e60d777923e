#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace velmora::engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Release builds switch it off, so no behaviour may depend on
// it. The last lines are kept for the in-game log viewer of debug mode.
class Log {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static constexpr std::size_t kKeptLines = 500;

    Log();

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // Where lines go besides the kept ones; standard error by default.
    void setSink(Sink sink) { sink_ = std::move(sink); }

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    // An error of the program itself, not one the game reports as part of its
    // play: a piece that threw, data that could not be read or stored.
    void failure(std::string_view text);
    void write(LogLevel level, std::string_view text);

    const std::deque<Line>& recent() const { return recent_; }
    std::size_t errorCount() const { return errorCount_; }
    std::size_t failureCount() const { return failureCount_; }
    const std::string& lastFailure() const { return lastFailure_; }

  private:
    bool enabled_ = true;
    Sink sink_;
    std::deque<Line> recent_;
    std::size_t errorCount_ = 0;
    std::size_t failureCount_ = 0;
    std::string lastFailure_;
};

}  // namespace velmora::engine
