#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core_state/date_time.h"
#include "core_state/date_time_parser.h"

namespace velmora::engine {
class Engine;
}

namespace velmora::model {

// The scene's time service: the device's clock to the second, and the reader
// of stored date-time texts, which in debug mode logs whether a text was
// readable. One per start-up object.
class PlayfabTimeService {
  public:
    PlayfabTimeService(engine::Engine& engine, bool debugMode,
                       std::vector<std::string> timeSignatures = {});
    // The parser calls back into this object.
    PlayfabTimeService(const PlayfabTimeService&) = delete;
    PlayfabTimeService& operator=(const PlayfabTimeService&) = delete;

    core_state::TwDateTime GetCurrentTime() const;
    core_state::TwDateTime Parse(std::string_view text) const { return parser_.Parse(text); }
    // Into the log only in debug mode.
    void Debug(std::string_view value) const;

  private:
    engine::Engine& engine_;
    bool debugMode_;
    core_state::TwTimeParser parser_;
};

}  // namespace velmora::model
