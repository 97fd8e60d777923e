#pragma once

namespace velmora::engine {

// The version of the programs, as the build names it.
const char* appVersion();

}  // namespace velmora::engine
