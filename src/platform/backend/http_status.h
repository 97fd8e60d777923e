#pragma once

#include <string_view>

namespace velmora::backend::http {

// Every status the server sends, with its reason phrase: one table for the
// request reader, the connection and the server alike.
inline constexpr int kOk = 200;
inline constexpr int kBadRequest = 400;
inline constexpr int kUnauthorized = 401;
inline constexpr int kForbidden = 403;
inline constexpr int kNotFound = 404;
inline constexpr int kRequestTimeout = 408;
inline constexpr int kPayloadTooLarge = 413;
inline constexpr int kUnsupportedMediaType = 415;
inline constexpr int kHeadersTooLarge = 431;
inline constexpr int kInternalError = 500;
inline constexpr int kNotImplemented = 501;
inline constexpr int kServiceUnavailable = 503;
inline constexpr int kVersionNotSupported = 505;

// The reason phrase of `status`; one not in the table reads as its class.
std::string_view reasonPhrase(int status);

}  // namespace velmora::backend::http
