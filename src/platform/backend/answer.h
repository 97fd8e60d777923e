#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace velmora::backend {

// A failed request as the backend reports it. `code` is the HTTP status, or
// kNoAnswer when the backend could not be reached at all.
struct BackendError {
    static constexpr int kNoAnswer = 0;

    int code = kNoAnswer;
    std::string error;         // a name such as "InvalidParams"
    std::string errorMessage;  // for a person

    // One line for the log: the name, then the message.
    std::string report() const;
};

// What one operation answers: data on success, an error otherwise.
struct Answer {
    static constexpr int kOk = 200;
    static constexpr int kBadGateway = 502;  // an answer that is not in the wire form

    int code = kOk;
    nlohmann::json data = nlohmann::json::object();
    BackendError failure;

    bool ok() const { return code == kOk; }

    static Answer success(nlohmann::json data);
    static Answer refusal(int code, std::string error, std::string errorMessage);

    // The wire form: {"code":200,"data":{...}} or
    // {"code":...,"error":"...","errorMessage":"..."}.
    nlohmann::json envelope() const;
    // Reads the wire form back; a body that is not one becomes a failure.
    static Answer fromEnvelope(int status, const std::string& body);
};

// The wire's text of a body: compact JSON, where text that is not valid UTF-8
// (the operator types into the database by hand) is replaced, not refused.
std::string serializeBody(const nlohmann::json& body);
// A body read back from its text; a discarded value when the text is not JSON.
nlohmann::json deserializeBody(std::string_view text);

// Error names used in refusals.
namespace errors {
inline constexpr const char* kInvalidRequest = "InvalidRequest";
inline constexpr const char* kInvalidParams = "InvalidParams";
inline constexpr const char* kNotAuthenticated = "NotAuthenticated";
inline constexpr const char* kNotAuthorized = "NotAuthorized";
inline constexpr const char* kAccountNotFound = "AccountNotFound";
inline constexpr const char* kRequestTooLarge = "RequestTooLarge";
inline constexpr const char* kNotFound = "NotFound";
inline constexpr const char* kInsufficientFunds = "InsufficientFunds";
inline constexpr const char* kCloudScriptNotFound = "CloudScriptNotFound";
inline constexpr const char* kInternalError = "InternalServerError";
inline constexpr const char* kServiceUnavailable = "ServiceUnavailable";
}  // namespace errors

}  // namespace velmora::backend
