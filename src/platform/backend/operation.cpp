/*
 * Maps operations to their names and back through one table, so both directions agree.
 */
#include "platform/backend/operation.h"

#include <array>
#include <utility>

namespace velmora::backend {

namespace {
// A new operation needs a row here and a higher count. Too high a count adds entries with an empty
// name and the enum's first value, which would make an empty name match an operation.
constexpr std::array<std::pair<Operation, std::string_view>, 12> kNames{{
    {Operation::LoginWithAndroidDeviceID, "LoginWithAndroidDeviceID"},
    {Operation::GetPlayerStatistics, "GetPlayerStatistics"},
    {Operation::UpdatePlayerStatistics, "UpdatePlayerStatistics"},
    {Operation::GetUserData, "GetUserData"},
    {Operation::UpdateUserData, "UpdateUserData"},
    {Operation::AddOrUpdateContactEmail, "AddOrUpdateContactEmail"},
    {Operation::UpdateUserTitleDisplayName, "UpdateUserTitleDisplayName"},
    {Operation::GetLeaderboard, "GetLeaderboard"},
    {Operation::GetLeaderboardAroundPlayer, "GetLeaderboardAroundPlayer"},
    {Operation::AddUserVirtualCurrency, "AddUserVirtualCurrency"},
    {Operation::SubtractUserVirtualCurrency, "SubtractUserVirtualCurrency"},
    {Operation::ExecuteCloudScript, "ExecuteCloudScript"},
}};
}  // namespace

// Without a row the name is empty. The view points at a literal, so it stays valid.
std::string_view operationName(Operation operation) {
    for (const auto& [op, name] : kNames) {
        if (op == operation) return name;
    }
    return {};
}

std::optional<Operation> operationNamed(std::string_view name) {
    for (const auto& [op, known] : kNames) {
        if (known == name) return op;
    }
    return std::nullopt;
}

}  // namespace velmora::backend
