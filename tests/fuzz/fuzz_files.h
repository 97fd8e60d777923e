#pragma once

// Files of the targets that read what is stored: in memory-backed storage
// where there is one (the stores sync every write), one set per process.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace velmora::fuzz {

// The files of this process, gone when it ends as a run ends: every one whose
// name begins with this process's own prefix, the stores' companions and the
// files they set aside included.
class ScratchFolder {
  public:
    ScratchFolder()
        : folder_(std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                      : std::filesystem::temp_directory_path()),
          prefix_("velmora-fuzz-" + std::to_string(::getpid()) + "-") {}
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ignored)) {
            if (entry.path().filename().string().rfind(prefix_, 0) == 0)
                std::filesystem::remove(entry.path(), ignored);
        }
    }
    std::filesystem::path path(const std::string& name) const { return folder_ / (prefix_ + name); }

  private:
    std::filesystem::path folder_;
    std::string prefix_;
};

// A path of this process's own for `name`, with nothing there yet.
inline std::filesystem::path scratchFile(const std::string& name) {
    static const ScratchFolder folder;
    auto path = folder.path(name);
    std::filesystem::remove(path);
    return path;
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace velmora::fuzz
