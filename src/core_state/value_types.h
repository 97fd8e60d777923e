#pragma once

#include <optional>
#include <string>

namespace velmora::core_state {

// A text that may be absent, which differs from an empty one.
using OptionalText = std::optional<std::string>;

// A colour of four channels from 0 to 1.
struct Color {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    float a = 0.0F;
    bool operator==(const Color&) const = default;
};

struct Vector3 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    bool operator==(const Vector3&) const = default;
};

}  // namespace velmora::core_state
