#pragma once

// What the off-screen programs (self-play, the random tapper) share around
// their main: a number from the command line and a data folder of one run.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace velmora::app {

// Whether `text` is a whole number and nothing else; the number goes to `out`.
bool parseNumber(std::string_view text, std::uint64_t& out);

// A data folder of this run of `program` under the system's temporary one,
// empty at the start and removed again at the end.
struct ScratchFolder {
    explicit ScratchFolder(std::string_view program);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};

}  // namespace velmora::app
