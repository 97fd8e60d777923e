#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/backend/answer.h"

// The world holds the backend client's serializer only by its name; this is
// the serializer itself, the wire's JSON text of a body and back.
namespace velmora::core_state {

struct SerializerPlugin {
    std::string SerializeObject(const nlohmann::json& body) const {
        return backend::serializeBody(body);
    }
    nlohmann::json DeserializeObject(std::string_view text) const {
        return backend::deserializeBody(text);
    }
};

}  // namespace velmora::core_state
