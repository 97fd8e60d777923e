/*
 * Reads typed fields out of a JSON request and checks them on the way. Each reader looks its field
 * up through find, and a value of the wrong kind or size ends in refuse, which throws; the
 * required forms also refuse a missing field.
 */
#include "platform/backend/request_fields.h"

#include "platform/backend/answer.h"

namespace velmora::backend::fields {

namespace {
constexpr int kBadRequest = 400;

// A null field counts as missing. The pointer leads into the request and is valid only as long as
// that is; a request that is no object has no fields to find.
const nlohmann::json* find(const nlohmann::json& request, const char* name) {
    const auto found = request.find(name);
    if (found == request.end() || found->is_null()) return nullptr;
    return &*found;
}

std::string quoted(const char* name) {
    return std::string("\"") + name + "\"";
}
}  // namespace

// Never returns, which the readers rely on: they use a field right after the check that would have
// refused it.
void refuse(const std::string& message) {
    throw Refusal(kBadRequest, errors::kInvalidParams, message);
}

std::optional<std::string> optionalText(const nlohmann::json& request, const char* name,
                                        std::size_t maxBytes) {
    const auto* field = find(request, name);
    if (field == nullptr) return std::nullopt;
    if (!field->is_string()) refuse(quoted(name) + " must be text");
    const auto& value = field->get_ref<const std::string&>();
    // Counts bytes, not characters: "é" in UTF-8 takes two.
    if (value.size() > maxBytes) {
        refuse(quoted(name) + " is longer than " + std::to_string(maxBytes) + " bytes");
    }
    return value;
}

// Empty text counts as missing here, while optionalText lets it through.
std::string text(const nlohmann::json& request, const char* name, std::size_t maxBytes) {
    auto value = optionalText(request, name, maxBytes);
    if (!value || value->empty()) refuse(quoted(name) + " is required");
    return std::move(*value);
}

// The fallback is returned as it is, without the range check. A number with a fraction part, even
// 3.0, is refused.
std::int32_t optionalInteger(const nlohmann::json& request, const char* name, std::int32_t fallback,
                             std::int32_t min, std::int32_t max) {
    const auto* field = find(request, name);
    if (field == nullptr) return fallback;
    bool inRange = false;
    std::int64_t value = 0;
    // Comes first because is_number_integer is true for unsigned values too. The upper bound is
    // tested before the cast: 18446744073709551615 would turn into -1 as a signed value and could
    // pass a range that includes it.
    if (field->is_number_unsigned()) {
        const auto raw = field->get<std::uint64_t>();
        inRange = raw <= static_cast<std::uint64_t>(max);
        value = inRange ? static_cast<std::int64_t>(raw) : 0;
        inRange = inRange && value >= min;
    } else if (field->is_number_integer()) {
        value = field->get<std::int64_t>();
        inRange = value >= min && value <= max;
    } else {
        refuse(quoted(name) + " must be a whole number");
    }
    if (!inRange) {
        refuse(quoted(name) + " must be from " + std::to_string(min) + " to " +
               std::to_string(max));
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t integer(const nlohmann::json& request, const char* name, std::int32_t min,
                     std::int32_t max) {
    // Tells a missing field from a given 0, so the fallback below is never used.
    if (find(request, name) == nullptr) refuse(quoted(name) + " is required");
    return optionalInteger(request, name, 0, min, max);
}

bool optionalFlag(const nlohmann::json& request, const char* name, bool fallback) {
    const auto* field = find(request, name);
    if (field == nullptr) return fallback;
    if (!field->is_boolean()) refuse(quoted(name) + " must be true or false");
    return field->get<bool>();
}

const nlohmann::json* optionalObject(const nlohmann::json& request, const char* name) {
    const auto* field = find(request, name);
    if (field != nullptr && !field->is_object()) refuse(quoted(name) + " must be an object");
    return field;
}

// An empty list is accepted. The reference leads into the request, which must outlive it.
const nlohmann::json& array(const nlohmann::json& request, const char* name) {
    const auto* field = find(request, name);
    if (field == nullptr) refuse(quoted(name) + " is required");
    if (!field->is_array()) refuse(quoted(name) + " must be a list");
    return *field;
}

}  // namespace velmora::backend::fields
