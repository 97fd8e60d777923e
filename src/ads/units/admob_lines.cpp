/*
 * Fills in the impression, click and paid handlers of a show, each writing a line of the given
 * table to the engine log.
 */
#include "ads/units/admob_lines.h"

#include <cstdint>
#include <string>

#include "platform/engine/engine.h"

namespace velmora::ads {

void logSeen(UnitEnv& env, AdShowEvents& events, const AdmobLines& lines) {
    // The handlers keep references to env and lines, so both must outlive the shown ad.
    events.impression = guarded(env, [&env, &lines] { env.engine.log().info(lines[Impression]); });
    events.clicked = guarded(env, [&env, &lines] { env.engine.log().info(lines[Clicked]); });
    events.paid =
        guarded(env, [&env, &lines](std::int64_t valueMicros, const std::string& currency) {
            // For example, 1500 and "USD" give "Rewarded ad paid 1500 USD." with the rewarded
            // table.
            env.engine.log().info(lines[Paid] + std::to_string(valueMicros) + " " + currency + ".");
        });
}

}  // namespace velmora::ads
