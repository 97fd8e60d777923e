/*
 * Finds the text that goes with a status code by a linear search of a fixed table, and falls back
 * on the code's hundreds for one without a row.
 */
#include "platform/backend/http_status.h"

#include <array>
#include <utility>

namespace velmora::backend::http {

namespace {
// The count must grow with the rows; too large a count would leave entries of code 0 with an empty
// text.
constexpr std::array<std::pair<int, std::string_view>, 13> kReasons = {{
    {kOk, "OK"},
    {kBadRequest, "Bad Request"},
    {kUnauthorized, "Unauthorized"},
    {kForbidden, "Forbidden"},
    {kNotFound, "Not Found"},
    {kRequestTimeout, "Request Timeout"},
    {kPayloadTooLarge, "Payload Too Large"},
    {kUnsupportedMediaType, "Unsupported Media Type"},
    {kHeadersTooLarge, "Request Header Fields Too Large"},
    {kInternalError, "Internal Server Error"},
    {kNotImplemented, "Not Implemented"},
    {kServiceUnavailable, "Service Unavailable"},
    {kVersionNotSupported, "HTTP Version Not Supported"},
}};
constexpr int kClassSize = 100;
}  // namespace

std::string_view reasonPhrase(int status) {
    for (const auto& [code, reason] : kReasons) {
        if (code == status) return reason;
    }
    // Integer division leaves the class: 204 gives 2 and 429 gives 4.
    switch (status / kClassSize) {
        case 2:
            return "Success";
        case 4:
            return "Client Error";
        default:
            return "Server Error";
    }
}

}  // namespace velmora::backend::http
