#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Records of the hosted backend that components hold. The answers are handed
// over by shared reference as the backend client made them and never changed.
namespace velmora::core_state {

struct UserDataRecord {
    std::string Value;
    std::string LastUpdated;  // the backend's time stamp, as text
    std::string Permission;
};

struct StatisticValue {
    std::string StatisticName;
    int Value = 0;
    int Version = 0;
};

struct VirtualCurrencyRechargeTime {
    int SecondsToRecharge = 0;
    std::string RechargeTime;
    int RechargeMax = 0;
};

struct PlayerLeaderboardEntry {
    std::optional<std::string> DisplayName;  // absent when the player set none
    std::string PlayFabId;
    int StatValue = 0;
    int Position = 0;  // counted from 0
};

struct GetLeaderboardResult {
    std::vector<PlayerLeaderboardEntry> Leaderboard;
};

struct GetLeaderboardAroundPlayerResult {
    std::vector<PlayerLeaderboardEntry> Leaderboard;
};

// The combined information that a login answer carries.
struct LoginPayload {
    std::optional<std::map<std::string, std::string>> TitleData;
    std::optional<std::map<std::string, UserDataRecord>> UserData;
    std::vector<StatisticValue> PlayerStatistics;
    std::optional<std::map<std::string, int>> UserVirtualCurrency;
    std::optional<std::map<std::string, VirtualCurrencyRechargeTime>>
        UserVirtualCurrencyRechargeTimes;
    std::optional<std::string> DisplayName;
};

struct LoginResult {
    std::string PlayFabId;
    bool NewlyCreated = false;
    std::string EntityToken;
    LoginPayload InfoResultPayload;
};

struct ExecuteCloudScriptRequest {
    std::string FunctionName;
    std::string FunctionParameter;  // JSON text
    bool GeneratePlayStreamEvent = false;
};

struct ExecuteCloudScriptResult {
    std::string FunctionName;
    std::string FunctionResult;  // JSON text
    std::vector<std::string> Logs;
    std::optional<std::string> Error;
};

struct BackendError {
    std::string ApiEndpoint;
    int HttpCode = 0;
    std::string HttpStatus;
    int Error = 0;
    std::string ErrorMessage;
    std::string ErrorDetails;
};

using BackendErrorCallback = std::function<void(const BackendError&)>;

// The backend client's serializer plug-in; the world only passes it on.
struct SerializerPlugin;

}  // namespace velmora::core_state
