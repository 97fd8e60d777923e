/*
 * Decides which log lines reach a sink, and supplies two sinks: one that writes to standard error
 * and one that wraps another and limits its rate. `SharedDebug` filters by level, while `engine`
 * goes to the sink directly.
 */
#include "relay/wire/relay_log.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace velmora::relay {

const char* debugLevelName(TwDebugLevel level) {
    switch (level) {
        case TwDebugLevel::All:
            return "All";
        case TwDebugLevel::Important:
            return "Important";
        case TwDebugLevel::None:
            return "None";
    }
    return "Important";
}

RelayLog::Sink standardErrorSink() {
    return [](std::string_view line, bool error) {
        // A `string_view` need not end in a zero byte, so the length is passed along with the
        // pointer.
        std::fprintf(stderr, "%s%.*s\n", error ? "error: " : "", static_cast<int>(line.size()),
                     line.data());
    };
}

RelayLog::Sink linesPerSecondAtMost(std::size_t lines, RelayLog::Sink sink) {
    struct Window {
        std::chrono::steady_clock::time_point since{};
        std::size_t written = 0;
        std::size_t leftOut = 0;
    };
    // Copying a `std::function` copies its captures; the shared pointer makes all copies count in
    // one window.
    auto window = std::make_shared<Window>();
    return [lines, sink = std::move(sink), window](std::string_view line, bool error) {
        const auto now = std::chrono::steady_clock::now();
        if (now - window->since >= std::chrono::seconds{1}) {
            // The notice waits for the next line to arrive. With a limit of 10, 25 lines in one
            // second pass 10, and the first line after that second is preceded by a notice of 15.
            if (window->leftOut != 0) {
                sink(std::to_string(window->leftOut) + " log lines left out (at most " +
                         std::to_string(lines) + " a second)",
                     false);
            }
            *window = Window{now, 0, 0};
        }
        if (window->written >= lines) {
            ++window->leftOut;
            return;
        }
        ++window->written;
        sink(line, error);
    };
}

RelayLog::RelayLog() : sink_(standardErrorSink()) {}

void RelayLog::SetDebugLevel(int choice) {
    if (choice == 0) level_ = TwDebugLevel::All;
    if (choice == 1) level_ = TwDebugLevel::Important;
    if (choice == 2) level_ = TwDebugLevel::None;
    // Goes through `engine` so that the answer shows even when the new level is None.
    engine(std::string("Debug Level is: ") + debugLevelName(level_));
}

void RelayLog::SharedDebug(std::string_view message, TwDebugLevel level, bool error) {
    // The error flag has no say here: an error logged at level All stays hidden under the default
    // level.
    const bool show = level_ == TwDebugLevel::All ||
                      (level_ == TwDebugLevel::Important && level == TwDebugLevel::Important);
    if (show) sink_(message, error);
}

}  // namespace velmora::relay
