/*
 * Reads the device's calendar clock as local date-time and hands that clock, with a log callback,
 * to the parser of stored texts.
 */
#include "model/time_service.h"

#include "core_state/date_time_ops.h"
#include "platform/engine/engine.h"

namespace velmora::model {

// Both callbacks use engine_ and debugMode_, which are declared before parser_ and so are set by
// then.
PlayfabTimeService::PlayfabTimeService(engine::Engine& engine, bool debugMode,
                                       std::vector<std::string> timeSignatures)
    : engine_(engine),
      debugMode_(debugMode),
      parser_([this] { return GetCurrentTime(); }, std::move(timeSignatures),
              [this](std::string_view line) { Debug(line); }) {}

core_state::TwDateTime PlayfabTimeService::GetCurrentTime() const {
    return core_state::localDateTime(engine_.calendar().now());
}

void PlayfabTimeService::Debug(std::string_view value) const {
    if (debugMode_) engine_.log().info(value);
}

}  // namespace velmora::model
