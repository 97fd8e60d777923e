#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace velmora::engine {

class Log;

// The key-value store the game remembers things in between runs. A key holds
// either a text or a whole number. Changes are written within half a second and
// at once by flush() (pause and quit call it). The file is replaced atomically,
// so a killed process leaves the old or the new store; a damaged file is set
// aside and the store starts empty; a failed write is reported.
class Preferences {
  public:
    using Value = std::variant<std::string, std::int32_t>;
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kWriteDelay{500};

    Preferences(std::filesystem::path file, Log& log);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    ~Preferences();

    bool hasKey(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
    void setString(const std::string& key, std::string value);
    void setInt(const std::string& key, std::int32_t value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes pending changes once they are old enough; called every frame.
    void tick(Clock::time_point now = Clock::now());
    // Writes pending changes now. False when the write failed.
    bool flush();
    bool dirty() const { return dirtySince_.has_value(); }

    // Told of every failed write, with a message fit for the player.
    void setOnWriteFailed(std::function<void(const std::string&)> handler) {
        onWriteFailed_ = std::move(handler);
    }
    const std::filesystem::path& file() const { return file_; }

  private:
    void load();
    void touch();

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, Value, std::less<>> values_;
    std::optional<Clock::time_point> dirtySince_;
    std::function<void(const std::string&)> onWriteFailed_;
};

}  // namespace velmora::engine
