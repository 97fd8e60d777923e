// Reads arbitrary bodies, under any status, as the game's backend client reads
// the backend's answers, then the data of a success as the game reads a
// sign-in's payload (title data, user data, statistics) and a board. Checks
// what must always hold: nothing throws, an answer is a success only under
// 200 and with data that is an object, a failure keeps the status it came
// with (an answer under 200 that is not in the wire form fails as a bad
// gateway), what was read, written in the wire form again, reads back the
// same, and a piece the game takes holds what the answer held, while one it
// leaves out is named as a fault.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "backend/logic/backend_answers.h"
#include "backend/logic/title_rules.h"
#include "fuzz_check.h"
#include "platform/backend/answer.h"

namespace {

using nlohmann::json;
using velmora::backend::Answer;
namespace backend = velmora::backend;

// The operator's texts among the title data, read as the game reads them:
// what is read gives the text back.
void checkTitleTexts(const std::map<std::string, std::string>& titleData) {
    for (const auto& [key, value] : titleData) {
        if (const auto parts = backend::versionParts(value)) {
            std::string text;
            for (const int part : *parts) text += (text.empty() ? "" : ".") + std::to_string(part);
            FUZZ_CHECK(backend::versionParts(text) == parts);
        }
        (void)backend::versionNumber(value);
        if (const auto offer = backend::readUpdateOffer(value))
            FUZZ_CHECK(!backend::isLaterVersion(offer->version, offer->version));
        if (const auto message = backend::readAdminMessage(value)) {
            const auto dash = value.find('-');
            FUZZ_CHECK(dash != std::string::npos && message->second == value.substr(dash + 1));
        }
        if (const auto ban = backend::splitBan(value))
            FUZZ_CHECK(ban->first + "-" + ban->second == value &&
                       ban->first.find('-') == std::string::npos);
    }
}

// What the game took of a sign-in's payload is what the payload held.
void checkPayload(const json& data) {
    int faults = 0;
    const backend::Fault fault = [&faults](std::string_view) { ++faults; };
    const auto result = backend::readLoginResult(data, fault);
    if (data.contains("PlayFabId") && data["PlayFabId"].is_string())
        FUZZ_CHECK(result.PlayFabId == data["PlayFabId"].get<std::string>());
    const auto found = data.find("InfoResultPayload");
    if (found == data.end() || !found->is_object()) return;
    const json& payload = *found;
    const auto& info = result.InfoResultPayload;
    int missing = 0;
    if (payload.contains("TitleData")) {
        if (!info.TitleData) {
            ++missing;
        } else {
            FUZZ_CHECK(json(*info.TitleData) == payload["TitleData"]);
            checkTitleTexts(*info.TitleData);
        }
    }
    if (payload.contains("UserData")) {
        if (!info.UserData) {
            ++missing;
        } else {
            FUZZ_CHECK(info.UserData->size() == payload["UserData"].size());
            for (const auto& [key, record] : *info.UserData)
                FUZZ_CHECK(record.Value == payload["UserData"][key].value("Value", ""));
        }
    }
    if (payload.contains("PlayerStatistics")) {
        const json& list = payload["PlayerStatistics"];
        if (info.PlayerStatistics.empty() && !(list.is_array() && list.empty())) {
            ++missing;
        } else {
            FUZZ_CHECK(info.PlayerStatistics.size() == list.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                FUZZ_CHECK(info.PlayerStatistics[i].StatisticName == list[i]["StatisticName"] &&
                           info.PlayerStatistics[i].Value == list[i]["Value"]);
            }
        }
    }
    FUZZ_CHECK(faults == missing);
}

// The rows the game took of a board are the board's.
void checkBoard(const json& data) {
    int faults = 0;
    const auto rows = backend::readLeaderboard(data, [&faults](std::string_view) { ++faults; });
    FUZZ_CHECK(faults == (rows ? 0 : 1));
    if (!rows) return;
    const json& list = data["Leaderboard"];
    FUZZ_CHECK(rows->size() == list.size());
    for (std::size_t i = 0; i < rows->size(); ++i) {
        FUZZ_CHECK((*rows)[i].StatValue == list[i]["StatValue"] &&
                   (*rows)[i].Position == list[i]["Position"]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the status: mostly 200, else one of the others.
    const int status = data[0] < 0x80 ? Answer::kOk : 100 + (data[0] - 0x80) * 4;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);

    const Answer answer = Answer::fromEnvelope(status, body);
    FUZZ_CHECK(answer.data.is_object());
    if (answer.ok()) {
        FUZZ_CHECK(status == Answer::kOk);
        const auto parsed = velmora::backend::deserializeBody(body);
        FUZZ_CHECK(parsed.is_object() && parsed.at("data") == answer.data);
        checkPayload(answer.data);
        checkBoard(answer.data);
    } else {
        FUZZ_CHECK(answer.code == (status == Answer::kOk ? Answer::kBadGateway : status));
        FUZZ_CHECK(answer.failure.code == answer.code && !answer.failure.error.empty());
        FUZZ_CHECK(answer.data.empty());
    }

    const Answer again = Answer::fromEnvelope(answer.ok() ? Answer::kOk : answer.code,
                                              velmora::backend::serializeBody(answer.envelope()));
    FUZZ_CHECK(again.code == answer.code && again.data == answer.data &&
               again.failure.error == answer.failure.error &&
               again.failure.errorMessage == answer.failure.errorMessage);
    return 0;
}
