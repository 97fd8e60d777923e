/*
 * Fills a map from a JSON file once, at construction, and answers every read from that map. The
 * setters and deletes change the map and mark it through touch(); tick() writes it once the mark
 * is kWriteDelay old, and flush() writes it at once. The mark, dirtySince_, is cleared only by a
 * write that succeeded.
 */
#include "platform/engine/preferences.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/atomic_file.h"
#include "platform/engine/log.h"

namespace velmora::engine {

using Json = nlohmann::json;

namespace {
// A whole number the store holds; one past 32 bits is damage, not a number
// to cut down to another value.
std::optional<std::int32_t> storedNumber(const Json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Tested first because is_number_integer() is also true for unsigned values: read as int64_t,
    // 18446744073709551615 would become -1 and pass the range test below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax)) return std::nullopt;
        return static_cast<std::int32_t>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < kMin || number > kMax) return std::nullopt;
    return static_cast<std::int32_t>(number);
}
}  // namespace

Preferences::Preferences(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    load();
}

Preferences::~Preferences() {
    // Whoever listened for failures may already be gone; the log still hears.
    onWriteFailed_ = nullptr;
    // tick() will not run again, so changes younger than kWriteDelay would be lost without this.
    flush();
}

void Preferences::load() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) return;  // a first start
    const auto contents = readWholeFile(file_);
    if (!contents) {
        const auto aside = setAside(file_);
        log_.failure("The preferences file could not be read; it was kept as " +
                     aside.filename().string() + " and the game starts afresh");
        return;
    }
    try {
        const Json document = Json::parse(*contents);
        if (!document.is_object()) throw std::runtime_error("not an object");
        // Filled apart and moved into values_ only after the last key has passed, so one bad value
        // refuses the whole file instead of leaving half a store.
        std::map<std::string, Value, std::less<>> loaded;
        for (const auto& [key, value] : document.items()) {
            if (value.is_string()) {
                loaded.emplace(key, value.get<std::string>());
            } else if (const auto number = storedNumber(value)) {
                loaded.emplace(key, *number);
            } else {
                throw std::runtime_error("key " + key +
                                         " holds neither a text nor a 32-bit whole number");
            }
        }
        values_ = std::move(loaded);
    } catch (const std::exception& failure) {
        // Moved before anything is written: the next flush() writes to the same path and would
        // replace the damaged file.
        const auto aside = setAside(file_);
        log_.failure("The preferences file was damaged (" + std::string(failure.what()) +
                     "); it was kept as " + aside.filename().string() +
                     " and the game starts afresh");
    }
}

bool Preferences::hasKey(const std::string& key) const {
    return values_.contains(key);
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    // A key that holds a number gives the fallback, not its digits as text.
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    return fallback;
}

std::int32_t Preferences::getInt(const std::string& key, std::int32_t fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (const auto* number = std::get_if<std::int32_t>(&found->second)) return *number;
    return fallback;
}

void Preferences::setString(const std::string& key, std::string value) {
    // Replaces the type along with the value: after this, getInt() on a key that held a number
    // returns its fallback.
    values_.insert_or_assign(key, std::move(value));
    touch();
}

void Preferences::setInt(const std::string& key, std::int32_t value) {
    values_.insert_or_assign(key, value);
    touch();
}

void Preferences::deleteKey(const std::string& key) {
    if (values_.erase(key) > 0) touch();
}

void Preferences::deleteAll() {
    values_.clear();
    touch();
}

void Preferences::touch() {
    // Keeps the time of the first unsaved change. Changes at 0, 300 and 450 ms are written
    // together by the first tick at 500 ms or later; restarting the clock at each change would let
    // a steady stream of them put off the write without end.
    if (!dirtySince_) dirtySince_ = Clock::now();
}

void Preferences::tick(Clock::time_point now) {
    if (dirtySince_ && now - *dirtySince_ >= kWriteDelay) flush();
}

bool Preferences::flush() {
    if (!dirtySince_) return true;
    Json document = Json::object();
    for (const auto& entry : values_) {
        const std::string& key = entry.first;
        std::visit([&document, &key](const auto& v) { document[key] = v; }, entry.second);
    }
    // Invalid UTF-8 from a peer must not make the whole store unwritable.
    const std::string contents = document.dump(1, ' ', false, Json::error_handler_t::replace);
    // A failure moves the mark to the present, so tick() tries again after another kWriteDelay;
    // with the old mark, a full disk would be tried and reported every frame.
    if (const auto failure = writeFileAtomically(file_, contents)) {
        // Stay dirty: the next tick tries again, and nothing is lost meanwhile.
        dirtySince_ = Clock::now();
        log_.failure("Could not save the preferences: " + *failure);
        if (onWriteFailed_) onWriteFailed_(*failure);
        return false;
    }
    dirtySince_.reset();
    return true;
}

}  // namespace velmora::engine
