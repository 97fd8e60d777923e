#include "platform/engine/log.h"

#include <cstdio>

namespace velmora::engine {

namespace {
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

Log::Log()
    : sink_([](LogLevel level, std::string_view text) {
          std::fprintf(stderr, "%s: %.*s\n", prefix(level), static_cast<int>(text.size()),
                       text.data());
      }) {}

void Log::failure(std::string_view text) {
    ++failureCount_;
    lastFailure_ = text;
    write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
    // Errors and failures are counted even when the log is off: tests and the
    // random tapper check that a run logged no failure.
    if (level == LogLevel::Error) ++errorCount_;
    if (!enabled_) return;
    if (recent_.size() == kKeptLines) recent_.pop_front();
    recent_.push_back({level, std::string(text)});
    if (sink_) sink_(level, text);
}

}  // namespace velmora::engine
