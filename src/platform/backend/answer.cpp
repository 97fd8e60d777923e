#include "platform/backend/answer.h"

namespace velmora::backend {

std::string serializeBody(const nlohmann::json& body) {
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json deserializeBody(std::string_view text) {
    return nlohmann::json::parse(text, nullptr, false);
}

std::string BackendError::report() const {
    if (errorMessage.empty()) return error;
    return error + ": " + errorMessage;
}

Answer Answer::success(nlohmann::json data) {
    Answer answer;
    answer.data = std::move(data);
    return answer;
}

Answer Answer::refusal(int code, std::string error, std::string errorMessage) {
    Answer answer;
    answer.code = code;
    answer.data = nlohmann::json::object();
    answer.failure = {code, std::move(error), std::move(errorMessage)};
    return answer;
}

nlohmann::json Answer::envelope() const {
    if (ok()) return {{"code", code}, {"data", data}};
    return {{"code", code}, {"error", failure.error}, {"errorMessage", failure.errorMessage}};
}

Answer Answer::fromEnvelope(int status, const std::string& body) {
    const auto parsed = deserializeBody(body);
    if (status == kOk) {
        if (parsed.is_object() && parsed.contains("data") && parsed["data"].is_object()) {
            return success(parsed["data"]);
        }
        return refusal(kBadGateway, errors::kInvalidRequest,
                       "The backend's answer was not understood");
    }
    std::string error = errors::kServiceUnavailable;
    std::string message = "The backend answered with status " + std::to_string(status);
    if (parsed.is_object()) {
        if (const auto e = parsed.find("error"); e != parsed.end() && e->is_string()) error = *e;
        if (const auto m = parsed.find("errorMessage"); m != parsed.end() && m->is_string()) {
            message = *m;
        }
    }
    return refusal(status, std::move(error), std::move(message));
}

}  // namespace velmora::backend
