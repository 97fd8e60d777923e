#include "relay/wire/relay_log.h"

#include <cstdio>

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

RelayLog::RelayLog()
    : sink_([](std::string_view line, bool error) {
          std::fprintf(stderr, "%s%.*s\n", error ? "error: " : "", static_cast<int>(line.size()),
                       line.data());
      }) {}

void RelayLog::SetDebugLevel(int choice) {
    if (choice == 0) level_ = TwDebugLevel::All;
    if (choice == 1) level_ = TwDebugLevel::Important;
    if (choice == 2) level_ = TwDebugLevel::None;
    engine(std::string("Debug Level is: ") + debugLevelName(level_));
}

void RelayLog::SharedDebug(std::string_view message, TwDebugLevel level, bool error) {
    const bool show = level_ == TwDebugLevel::All ||
                      (level_ == TwDebugLevel::Important && level == TwDebugLevel::Important);
    if (show) sink_(message, error);
}

}  // namespace velmora::relay
