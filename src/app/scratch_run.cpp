/*
 * Reads command-line numbers strictly and gives a run its own folder, with the process id in its
 * name to keep simultaneous runs apart.
 */
#include "app/scratch_run.h"

#include <unistd.h>

#include <charconv>
#include <string>
#include <system_error>

namespace velmora::app {

bool parseNumber(std::string_view text, std::uint64_t& out) {
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    // Refuses trailing text: "12x" stops at the x, yet has already stored 12 in `out`.
    return result.ec == std::errc{} && result.ptr == end;
}

ScratchFolder::ScratchFolder(std::string_view program)
    : path(std::filesystem::temp_directory_path() /
           ("velmora-" + std::string(program) + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace velmora::app
