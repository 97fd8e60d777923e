#pragma once

namespace velmora::qt {

// Whether the device has any network at all, as the operating system tells:
// its network information when a backend for it loads and knows, else whether
// any interface besides the loopback is up and running. Says nothing of
// whether the internet can be reached through it. On the GUI thread.
bool deviceHasNetwork();

}  // namespace velmora::qt
