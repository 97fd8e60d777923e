/*
 * Reads the stored id from the data folder, or makes and stores a new one when none passes the
 * format check; a separate function describes the machine from uname.
 */
#include "platform/engine/device_identity.h"

#include <sys/utsname.h>

#include <array>
#include <random>
#include <stdexcept>

#include "platform/engine/atomic_file.h"

namespace velmora::engine {

namespace {
constexpr std::size_t kIdBytes = 16;
constexpr const char* kFileName = "device-id";

// 16 bytes at two digits each give 32 characters. Uppercase hex is rejected, as ids are written in
// lowercase.
bool wellFormed(const std::string& id) {
    return id.size() == kIdBytes * 2 &&
           id.find_first_not_of("0123456789abcdef") == std::string::npos;
}
}  // namespace

std::string loadOrCreateDeviceId(const std::filesystem::path& dataDir) {
    const auto file = dataDir / kFileName;
    if (auto stored = readWholeFile(file)) {
        // The file ends with a newline, which would make the length 33 and fail the check.
        while (!stored->empty() && (stored->back() == '\n' || stored->back() == '\r'))
            stored->pop_back();
        if (wellFormed(*stored)) return *stored;
        setAside(file);
    }
    std::random_device entropy;
    static constexpr std::array<char, 17> kHex{"0123456789abcdef"};
    std::string id;
    for (std::size_t i = 0; i < kIdBytes; ++i) {
        // The low 8 bits of each draw make one byte: 0xA7 gives 'a', then '7'.
        const auto byte = entropy() & 0xFFU;
        id += kHex[byte >> 4U];
        id += kHex[byte & 0xFU];
    }
    // An id that was not stored would be different on the next run, so this throws instead of
    // returning it.
    if (const auto failure = writeFileAtomically(file, id + "\n")) {
        throw std::runtime_error("Could not store the device id: " + *failure);
    }
    return id;
}

std::string deviceModel() {
    utsname name{};
    if (::uname(&name) != 0) return "desktop";
    return std::string(name.sysname) + " " + name.machine;
}

}  // namespace velmora::engine
