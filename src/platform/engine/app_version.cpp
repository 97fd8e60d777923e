/*
 * Returns the VELMORA_VERSION macro, which must be defined at compile time.
 */
#include "platform/engine/app_version.h"

namespace velmora::engine {

const char* appVersion() {
    return VELMORA_VERSION;
}

}  // namespace velmora::engine
