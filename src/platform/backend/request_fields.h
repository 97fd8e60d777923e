#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace velmora::backend {

// A request the service will not carry out; it becomes a 4xx answer and the
// request changes nothing.
class Refusal : public std::runtime_error {
  public:
    Refusal(int code, std::string error, const std::string& message)
        : std::runtime_error(message), code_(code), error_(std::move(error)) {}
    int code() const { return code_; }
    const std::string& error() const { return error_; }

  private:
    int code_;
    std::string error_;
};

// Typed reading of request fields. A field of the wrong type, out of range or
// missing where it is needed is refused with 400, naming the field.
namespace fields {

inline constexpr std::size_t kMaxTextBytes = 4096;

std::string text(const nlohmann::json& request, const char* name, std::size_t maxBytes);
std::optional<std::string> optionalText(const nlohmann::json& request, const char* name,
                                        std::size_t maxBytes);
std::int32_t integer(const nlohmann::json& request, const char* name, std::int32_t min,
                     std::int32_t max);
std::int32_t optionalInteger(const nlohmann::json& request, const char* name, std::int32_t fallback,
                             std::int32_t min, std::int32_t max);
bool optionalFlag(const nlohmann::json& request, const char* name, bool fallback);
// The object or array under `name`, or nullptr when the field is absent.
const nlohmann::json* optionalObject(const nlohmann::json& request, const char* name);
const nlohmann::json& array(const nlohmann::json& request, const char* name);

[[noreturn]] void refuse(const std::string& message);

}  // namespace fields

}  // namespace velmora::backend
