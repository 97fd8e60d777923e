#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace velmora::engine {

class Log;

// The analytics sink: named events with parameters, one JSON line each, in a
// size-capped file of the data folder. Nothing leaves the machine. When the file
// passes its cap it becomes the single older file and a new one begins.
class Analytics {
  public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    static constexpr std::uintmax_t kCapBytes = std::uintmax_t{512} * 1024;

    Analytics(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {}

    void logEvent(const std::string& name, const Parameters& parameters = {});
    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    Log& log_;
    bool reported_ = false;
};

}  // namespace velmora::engine
