#include "relay/chat/preferences_saver.h"

namespace velmora::relay {

PreferencesSaver::~PreferencesSaver() {
    if (pending_) scheduler_.cancel(*pending_);
    preferences_.flush();
}

void PreferencesSaver::changed() {
    if (pending_) return;
    const auto now = scheduler_.now();
    if (!lastWrite_ || now - *lastWrite_ >= kInterval) {
        flushNow();
        return;
    }
    const auto wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(*lastWrite_ + kInterval - now);
    pending_ = scheduler_.after(wait, [this] {
        pending_.reset();
        flushNow();
    });
}

void PreferencesSaver::flushNow() {
    if (pending_) {
        scheduler_.cancel(*pending_);
        pending_.reset();
    }
    lastWrite_ = scheduler_.now();
    preferences_.flush();
}

}  // namespace velmora::relay
