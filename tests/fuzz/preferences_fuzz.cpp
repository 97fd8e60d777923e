// Starts the game's preferences from an arbitrary file, as any version of the
// game, or a person, may have left it, and checks what must always hold: a
// file that does not read is kept aside byte for byte and the game starts
// afresh; one that reads gives each text and number it holds, and what it
// held, written again, reads back the same.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_check.h"
#include "fuzz_files.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"

namespace {

using namespace velmora;
using nlohmann::json;

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each key of `document` holds in `preferences` what the document gives it.
void checkHolds(const engine::Preferences& preferences, const json& document) {
    for (const auto& [key, value] : document.items()) {
        FUZZ_CHECK(preferences.hasKey(key));
        if (value.is_string()) {
            FUZZ_CHECK(preferences.getString(key, "\x01") == value.get<std::string>());
        } else {
            FUZZ_CHECK(value.is_number_integer());
            FUZZ_CHECK(preferences.getInt(key, 7) == value.get<std::int64_t>());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto file = fuzz::scratchFile("preferences.json");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        // Files set aside by earlier runs.
        if (entry.path().filename().string().rfind(file.filename().string() + ".", 0) == 0)
            std::filesystem::remove(entry.path());
    }
    fuzz::writeFile(file, bytes);

    engine::Log log;
    log.setEnabled(false);
    log.setSink([](engine::LogLevel, std::string_view) {});
    const json document = json::parse(bytes, nullptr, false);
    {
        engine::Preferences preferences(file, log);
        if (!std::filesystem::exists(file)) {
            // Set aside as it was, and nothing of it taken.
            bool kept = false;
            for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
                const auto name = entry.path().filename().string();
                if (name.rfind(file.filename().string() + ".", 0) == 0) {
                    FUZZ_CHECK(contents(entry.path()) == bytes);
                    kept = true;
                }
            }
            FUZZ_CHECK(kept && log.failureCount() == 1);
            if (document.is_object()) {
                for (const auto& item : document.items())
                    FUZZ_CHECK(!preferences.hasKey(item.key()));
            }
            return 0;
        }
        FUZZ_CHECK(document.is_object() && log.failureCount() == 0);
        checkHolds(preferences, document);
        // A change and its undoing make the store write itself out.
        preferences.setInt("\x02", 0);
        preferences.deleteKey("\x02");
        FUZZ_CHECK(preferences.flush());
    }
    const engine::Preferences again(file, log);
    checkHolds(again, document);
    FUZZ_CHECK(log.failureCount() == 0);
    return 0;
}
