/*
 * Appends each event to the file as one line of JSON, opening the file anew for each call and
 * moving it aside first when it has grown past the cap.
 */
#include "platform/engine/analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace velmora::engine {

void Analytics::logEvent(const std::string& name, const Parameters& parameters) {
    nlohmann::json line = {{"event", name}};
    // A repeated key keeps its last value, and without parameters the line has no "params" at all.
    for (const auto& [key, value] : parameters) line["params"][key] = value;

    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (std::filesystem::exists(file_, error) &&
        std::filesystem::file_size(file_, error) > kCapBytes) {
        // Only a file already above 524288 bytes is moved, replacing the previous older one.
        std::filesystem::rename(file_, file_.string() + ".1", error);
    }
    std::ofstream out(file_, std::ios::app);
    // Invalid UTF-8 is replaced, where the default handler would throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out && !reported_) {
        // Losing analytics is no reason to bother the player, but say it once.
        reported_ = true;
        log_.warning("Could not write analytics to " + file_.string());
    }
}

}  // namespace velmora::engine
