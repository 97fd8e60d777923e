#pragma once

#include <optional>
#include <string_view>

namespace velmora::backend {

// The operations the game calls on its backend, by the names the client
// interface gives them. Over HTTP each is `POST <url>/Client/<name>`.
enum class Operation {
    LoginWithAndroidDeviceID,
    GetPlayerStatistics,
    UpdatePlayerStatistics,
    GetUserData,
    UpdateUserData,
    AddOrUpdateContactEmail,
    UpdateUserTitleDisplayName,
    GetLeaderboard,
    GetLeaderboardAroundPlayer,
    AddUserVirtualCurrency,
    SubtractUserVirtualCurrency,
    ExecuteCloudScript,
};

std::string_view operationName(Operation operation);
// The operation of that exact name (letter case counts), if there is one.
std::optional<Operation> operationNamed(std::string_view name);

}  // namespace velmora::backend
