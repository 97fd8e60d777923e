// Feeds arbitrary JSON bodies to the backend's operations, for a player of
// its own each time, and checks what must always hold: a refused request
// leaves the player's user data and statistics as they were, an accepted
// update reads back as it was sent, and every answer survives its wire form.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "fuzz_files.h"
#include "platform/backend/backend_service.h"
#include "platform/backend/statistic_rules.h"
#include "platform/engine/frame_clock.h"

namespace {

using namespace velmora;
using nlohmann::json;

backend::Answer call(backend::BackendService& service, backend::Operation operation,
                     const json& request, const std::string& ticket) {
    backend::Answer answer = service.call(operation, request, ticket);
    // What the wire carries reads back as the same answer.
    const auto back = backend::Answer::fromEnvelope(answer.ok() ? 200 : answer.code,
                                                    backend::serializeBody(answer.envelope()));
    FUZZ_CHECK(back.code == answer.code);
    if (!answer.ok()) FUZZ_CHECK(answer.code >= 400 && answer.code < 600);
    return answer;
}

// What a player holds that the updates may change.
json holding(backend::BackendService& service, const std::string& ticket) {
    const auto data = call(service, backend::Operation::GetUserData, json::object(), ticket);
    const auto statistics =
        call(service, backend::Operation::GetPlayerStatistics, json::object(), ticket);
    FUZZ_CHECK(data.ok() && statistics.ok());
    return {data.data["Data"], statistics.data["Statistics"]};
}

std::optional<std::int64_t> statistic(const json& held, const std::string& name) {
    for (const auto& row : held[1]) {
        if (row["StatisticName"] == name) return row["Value"].get<std::int64_t>();
    }
    return std::nullopt;
}

// The values an accepted update sent, as the service must keep them.
void checkKept(backend::Operation operation, const json& request, const json& held) {
    if (operation == backend::Operation::UpdateUserData) {
        for (const auto& [key, value] : request["Data"].items()) {
            FUZZ_CHECK(held[0].contains(key) && held[0][key]["Value"] == value);
        }
    } else if (operation == backend::Operation::UpdatePlayerStatistics) {
        std::map<std::string, std::int64_t> last;
        for (const auto& item : request["Statistics"]) {
            last[item["StatisticName"].get<std::string>()] = item["Value"].get<std::int64_t>();
        }
        for (const auto& [name, value] : last) {
            if (backend::statisticKind(name) != backend::StatisticKind::Latest) continue;
            FUZZ_CHECK(statistic(held, name) == value);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static engine::CalendarClock calendar = [] {
        engine::CalendarClock clock;
        clock.set(std::chrono::system_clock::time_point{std::chrono::seconds{1'800'000'000}});
        return clock;
    }();
    static const auto file = fuzz::scratchFile("backend.sqlite3");
    static backend::BackendService service(file, {{"PrivacyPolicy", ""}}, calendar);
    static std::uint64_t players = 0;

    // A player of its own, holding one key and one statistic already.
    const auto login = service.call(
        backend::Operation::LoginWithAndroidDeviceID,
        {{"AndroidDeviceId", "fuzz-" + std::to_string(++players)}, {"CreateAccount", true}},
        std::nullopt);
    FUZZ_CHECK(login.ok());
    const std::string ticket = login.data["SessionTicket"];
    FUZZ_CHECK(
        call(service, backend::Operation::UpdateUserData, {{"Data", {{"Coins", "12"}}}}, ticket)
            .ok());
    FUZZ_CHECK(call(service, backend::Operation::UpdatePlayerStatistics,
                    {{"Statistics", {{{"StatisticName", "Wins"}, {"Value", 3}}}}}, ticket)
                   .ok());

    // The first byte picks the operation, the rest is its body.
    constexpr int kOperations = static_cast<int>(backend::Operation::ExecuteCloudScript) + 1;
    const auto operation = static_cast<backend::Operation>(data[0] % kOperations);
    const json request = backend::deserializeBody(
        std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

    // Twice: statistics that add up take the second as they took the first.
    for (int round = 0; round < 2; ++round) {
        const json before = holding(service, ticket);
        const auto answer = call(service, operation, request, ticket);
        const json after = holding(service, ticket);
        if (!answer.ok()) {
            FUZZ_CHECK(after == before);
            return 0;
        }
        checkKept(operation, request, after);
    }
    return 0;
}
