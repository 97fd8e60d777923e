#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core_state/backend_records.h"

// The backend's answers read into the records the world holds. A piece that is
// not in the expected form is left out and named through `fault`, once per
// piece, so that a malformed title or user data costs one log line and nothing
// else.
namespace velmora::backend {

using Fault = std::function<void(std::string_view)>;

core_state::LoginResult readLoginResult(const nlohmann::json& data, const Fault& fault);
std::optional<std::map<std::string, std::string>> readTitleData(const nlohmann::json& value,
                                                                const Fault& fault);
std::optional<std::map<std::string, core_state::UserDataRecord>> readUserData(
    const nlohmann::json& value, const Fault& fault);
std::optional<std::vector<core_state::StatisticValue>> readStatistics(const nlohmann::json& value,
                                                                      const Fault& fault);
std::optional<std::vector<core_state::PlayerLeaderboardEntry>> readLeaderboard(
    const nlohmann::json& data, const Fault& fault);

}  // namespace velmora::backend
