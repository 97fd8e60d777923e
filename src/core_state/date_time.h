#pragma once

namespace velmora::core_state {

// The studio's date-time record. Its text form and arithmetic belong to the
// backend's date-time code; the world only holds it.
struct TwDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const TwDateTime&) const = default;
};

}  // namespace velmora::core_state
