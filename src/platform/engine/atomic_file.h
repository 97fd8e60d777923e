#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::engine {

// Replaces `path` with `contents` so that a crash at any moment leaves either the
// old file or the new one: write a temporary beside it, flush it to the disk,
// rename it over the old one, flush the folder. Returns the failure, if any.
std::optional<std::string> writeFileAtomically(
    const std::filesystem::path& path, std::string_view contents,
    std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Moves a damaged file out of the way under a dated name and returns that name.
std::filesystem::path setAside(const std::filesystem::path& path);

}  // namespace velmora::engine
