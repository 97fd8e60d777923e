#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace velmora::engine {

// A small key-value preferences store kept in one file. Changes are held in
// memory until `flush()`, which replaces the file atomically (a temporary file,
// fsync, rename, fsync of the folder): a process killed at any moment leaves
// either the old file or the new one, never half of one.
class FilePreferences {
  public:
    // Reads the file when it exists. A file that cannot be read as a whole is
    // set aside (renamed with ".unreadable") and the store starts empty.
    explicit FilePreferences(std::filesystem::path file);

    bool has(const std::string& key) const;
    std::optional<std::string> get(const std::string& key) const;
    void set(const std::string& key, const std::string& value);
    void remove(const std::string& key);
    void clear();

    bool dirty() const { return dirty_; }
    // Writes the store when it changed since the last flush; false when the
    // write failed (the changes stay in memory and the next flush tries again).
    bool flush();

    const std::filesystem::path& file() const { return file_; }

  private:
    void load();

    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
    bool dirty_ = false;
};

}  // namespace velmora::engine
