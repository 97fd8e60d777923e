#pragma once

// Files of the targets that read what is stored: in memory-backed storage
// where there is one (the stores sync every write), one set per process.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace velmora::fuzz {

// A path of this process's own for `name`, with nothing there yet.
inline std::filesystem::path scratchFile(const std::string& name) {
    const auto folder = std::filesystem::exists("/dev/shm")
                            ? std::filesystem::path("/dev/shm")
                            : std::filesystem::temp_directory_path();
    auto path = folder / ("velmora-fuzz-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove(path);
    return path;
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace velmora::fuzz
