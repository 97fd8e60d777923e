#include "relay/chat/preferences_saver.h"

namespace velmora::relay {

PreferencesSaver::~PreferencesSaver() {
    if (pending_) scheduler_.cancel(*pending_);
    preferences_.flush();
}

void PreferencesSaver::changed() {
    // Written before the message is passed on: what a chatter has seen sent
    // survives a kill at any moment.
    flushNow();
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
