#pragma once

#include <string_view>

#include "relay/wire/relay_log.h"

namespace velmora::relay {

// The relay client's trace lines. They are written, as ordinary lines, only
// while the client's debug mode is on. Lines that carry what players wrote
// (in-room messages, chat texts) also need the relay log at level `All`, as
// everywhere in the relay. A default one writes nothing.
class TwmDebug {
  public:
    TwmDebug() = default;
    TwmDebug(RelayLog& log, bool on) : log_(on ? &log : nullptr) {}

    bool on() const { return log_ != nullptr; }
    void operator()(std::string_view line) const {
        if (log_) log_->engine(line);
    }

    bool wordsOn() const { return log_ != nullptr && log_->tracing(); }
    void words(std::string_view line) const {
        if (wordsOn()) log_->engine(line);
    }

  private:
    RelayLog* log_ = nullptr;
};

}  // namespace velmora::relay
