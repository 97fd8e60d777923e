#include "platform/backend/backend_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <random>

#include "platform/backend/backend_schema.h"
#include "platform/backend/request_fields.h"
#include "platform/backend/sha256.h"
#include "platform/backend/statistic_rules.h"
#include "platform/engine/frame_clock.h"
#include "platform/engine/settings.h"

namespace velmora::backend {

namespace {
using nlohmann::json;

constexpr PlayerId kFirstId = 100000000;
constexpr PlayerId kLastId = 999999999;
constexpr int kIdAttempts = 32;
constexpr std::size_t kTicketBytes = 32;
constexpr std::size_t kDeviceIdBytes = 256;
constexpr std::size_t kKeyBytes = 128;
constexpr std::size_t kEmailBytes = 254;
// A player's own user data, keys and values together. The game writes eight
// keys of a few hundred bytes; these leave it room while keeping an answer
// that carries it all small.
constexpr std::size_t kMaxUserDataKeys = 100;
constexpr std::size_t kMaxUserDataBytes = std::size_t{256} * 1024;
constexpr std::size_t kMaxDisplayNameCharacters = 25;
// The currencies set up for this title, and what a new player holds of them.
constexpr std::array<std::string_view, 1> kCurrencies{"GD"};

std::string randomHex(std::size_t bytes) {
    std::random_device entropy;
    static constexpr std::array<char, 17> kHex{"0123456789abcdef"};
    std::string hex;
    for (std::size_t i = 0; i < bytes; ++i) {
        const auto byte = entropy() & 0xFFU;
        hex += kHex[byte >> 4U];
        hex += kHex[byte & 0xFU];
    }
    return hex;
}

std::string isoTime(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S.000Z", &parts);
    return text.data();
}

// The owner alone may read the file: it holds the players' e-mail addresses.
std::filesystem::path ownerOnlyFile(const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    const int fd = ::open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    return file;
}

std::size_t characters(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) ++count;
    }
    return count;
}

bool hasControlCharacter(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20U || c == 0x7F) return true;
    }
    return false;
}

bool looksLikeEmail(std::string_view address) {
    const auto at = address.find('@');
    return at != std::string_view::npos && at > 0 && at + 1 < address.size() &&
           address.find('@', at + 1) == std::string_view::npos &&
           address.find(' ') == std::string_view::npos && !hasControlCharacter(address);
}
}  // namespace

TitleData defaultTitleData(const engine::Settings& settings) {
    std::string address = settings.listenAddress;
    // A relay that listens on every address is reached on this machine's own.
    if (address == "0.0.0.0" || address == "::" || address == "[::]") address = "127.0.0.1";
    const char* transport = settings.relayTransport == engine::RelayTransport::Udp ? "Udp" : "Tcp";
    return {
        {"TransferToMirror", address + "_" + std::to_string(settings.relayPort) + "_" + transport},
        {"PrivacyPolicy", ""}};
}

BackendService::BackendService(const std::filesystem::path& databaseFile, TitleData defaults,
                               const engine::CalendarClock& calendar)
    : calendar_(calendar), defaults_(std::move(defaults)), db_(ownerOnlyFile(databaseFile)) {
    prepareSchema(db_);
    lastReached_ = statistics_.latestReached();
    dataVersion_ = statistics_.dataVersion();
    const auto now = calendar_.now();
    for (const auto name : kGameBoards) {
        ranks_.load(std::string(name), periodOf(statisticKind(name), now));
    }
}

std::int64_t BackendService::nowSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(calendar_.now().time_since_epoch())
        .count();
}

Answer BackendService::call(std::string_view operationName, const json& request,
                            std::optional<std::string_view> ticket) {
    const auto operation = operationNamed(operationName);
    if (!operation) {
        return Answer::refusal(404, errors::kNotFound,
                               "There is no operation \"" + std::string(operationName) + "\"");
    }
    return call(*operation, request, ticket);
}

Answer BackendService::call(Operation operation, const json& request,
                            std::optional<std::string_view> ticket) {
    if (!request.is_object()) {
        return Answer::refusal(400, errors::kInvalidRequest, "The request must be a JSON object");
    }
    const std::lock_guard lock(mutex_);
    try {
        // The boards kept in memory follow our own writes; anyone else's
        // (the operator's) makes them read afresh, at the next question.
        if (const auto version = statistics_.dataVersion(); version != dataVersion_) {
            ranks_.forget();
            dataVersion_ = version;
        }
        return Answer::success(perform(operation, request, ticket));
    } catch (const Refusal& refusal) {
        return Answer::refusal(refusal.code(), refusal.error(), refusal.what());
    } catch (const DatabaseError& failure) {
        return Answer::refusal(500, errors::kInternalError,
                               std::string("The data could not be stored: ") + failure.what());
    } catch (const std::exception& failure) {
        return Answer::refusal(500, errors::kInternalError, failure.what());
    }
}

json BackendService::perform(Operation operation, const json& request,
                             std::optional<std::string_view> ticket) {
    if (operation == Operation::LoginWithAndroidDeviceID) return login(request);
    const PlayerId player = authenticate(ticket);
    switch (operation) {
        case Operation::LoginWithAndroidDeviceID:
            break;
        case Operation::GetPlayerStatistics:
            return {{"Statistics", currentStatistics(player)}};
        case Operation::UpdatePlayerStatistics:
            return updateStatistics(request, player);
        case Operation::GetUserData:
            requireOwnId(request, player);
            return {{"PlayFabId", std::to_string(player)}, {"Data", userData(player)}};
        case Operation::UpdateUserData:
            return updateUserData(request, player);
        case Operation::AddOrUpdateContactEmail:
            return addContactEmail(request, player);
        case Operation::UpdateUserTitleDisplayName:
            return updateDisplayName(request, player);
        case Operation::GetLeaderboard:
            return leaderboard(request);
        case Operation::GetLeaderboardAroundPlayer:
            requireOwnId(request, player);
            return leaderboardAround(request, player);
        case Operation::AddUserVirtualCurrency:
            return changeCurrency(request, player, true);
        case Operation::SubtractUserVirtualCurrency:
            return changeCurrency(request, player, false);
        case Operation::ExecuteCloudScript:
            throw Refusal(400, errors::kCloudScriptNotFound, "This backend runs no cloud script");
    }
    throw Refusal(404, errors::kNotFound, "Unknown operation");
}

PlayerId BackendService::authenticate(std::optional<std::string_view> ticket) {
    if (!ticket || ticket->empty()) {
        throw Refusal(401, errors::kNotAuthenticated, "Sign in first: X-Authorization is missing");
    }
    const auto player = accounts_.playerWithTicket(sha256Hex(*ticket));
    if (!player) throw Refusal(401, errors::kNotAuthenticated, "The session ticket is not valid");
    return *player;
}

void BackendService::requireOwnId(const json& request, PlayerId player) {
    const auto named = fields::optionalText(request, "PlayFabId", kKeyBytes);
    if (named && *named != std::to_string(player)) {
        throw Refusal(403, errors::kNotAuthorized, "A player may ask only for their own data");
    }
}

PlayerId BackendService::newPlayerId() {
    std::random_device entropy;
    std::uniform_int_distribution<PlayerId> draw(kFirstId, kLastId);
    for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
        const PlayerId id = draw(entropy);
        if (!accounts_.playerExists(id)) return id;
    }
    throw Refusal(503, errors::kServiceUnavailable, "No free player id was found; try again");
}

json BackendService::login(const json& request) {
    const auto deviceId = fields::text(request, "AndroidDeviceId", kDeviceIdBytes);
    const auto model = fields::optionalText(request, "AndroidDevice", kKeyBytes).value_or("");
    const bool create = fields::optionalFlag(request, "CreateAccount", false);
    const json* wanted = fields::optionalObject(request, "InfoRequestParameters");
    const auto deviceHash = sha256Hex(deviceId);
    const auto now = nowSeconds();

    Transaction transaction(db_);
    auto player = accounts_.playerWithDevice(deviceHash);
    const bool created = !player;
    if (created) {
        if (!create) throw Refusal(404, errors::kAccountNotFound, "No player has this device");
        player = newPlayerId();
        accounts_.createPlayer(*player, deviceHash, model, now);
    } else {
        accounts_.setDeviceModel(*player, model);
    }
    const auto ticket = randomHex(kTicketBytes);
    accounts_.addTicket(sha256Hex(ticket), *player, now);
    json answer = {{"SessionTicket", ticket},
                   {"PlayFabId", std::to_string(*player)},
                   {"NewlyCreated", created},
                   // Handed out for the client's records; no operation here accepts it.
                   {"EntityToken", {{"EntityToken", randomHex(kTicketBytes)}}}};
    if (wanted != nullptr) answer["InfoResultPayload"] = loginPayload(*wanted, *player);
    transaction.commit();
    return answer;
}

json BackendService::loginPayload(const json& wanted, PlayerId player) {
    json payload = json::object();
    if (fields::optionalFlag(wanted, "GetPlayerProfile", false)) {
        json profile = {{"PlayerId", std::to_string(player)}};
        if (const auto name = accounts_.displayName(player)) profile["DisplayName"] = *name;
        payload["PlayerProfile"] = profile;
    }
    if (fields::optionalFlag(wanted, "GetPlayerStatistics", false)) {
        payload["PlayerStatistics"] = currentStatistics(player);
    }
    if (fields::optionalFlag(wanted, "GetTitleData", false)) payload["TitleData"] = titleData();
    if (fields::optionalFlag(wanted, "GetUserData", false)) payload["UserData"] = userData(player);
    if (fields::optionalFlag(wanted, "GetUserInventory", false)) {
        payload["UserInventory"] = json::array();
    }
    if (fields::optionalFlag(wanted, "GetUserVirtualCurrency", false)) {
        json balances = json::object();
        for (const auto code : kCurrencies) {
            balances[std::string(code)] = accounts_.balance(player, code);
        }
        payload["UserVirtualCurrency"] = balances;
    }
    return payload;
}

json BackendService::titleData() {
    TitleData data = defaults_;
    for (auto& [key, value] : accounts_.titleData()) data[key] = std::move(value);
    return data;
}

json BackendService::userData(PlayerId player) {
    json data = json::object();
    for (const auto& [key, record] : accounts_.userData(player)) {
        data[key] = {{"Value", record.value}, {"LastUpdated", isoTime(record.updated)}};
    }
    return data;
}

json BackendService::updateUserData(const json& request, PlayerId player) {
    const json* data = fields::optionalObject(request, "Data");
    if (data == nullptr) fields::refuse("\"Data\" is required");
    for (const auto& [key, value] : data->items()) {
        if (key.empty() || key.size() > kKeyBytes) {
            fields::refuse("A key of \"Data\" must have 1 to 128 bytes");
        }
        if (!value.is_string() ||
            value.get_ref<const std::string&>().size() > fields::kMaxTextBytes) {
            fields::refuse("The value of \"" + key + "\" must be text of at most 4096 bytes");
        }
        if (isOperatorUserDataKey(key)) {
            throw Refusal(403, errors::kNotAuthorized, "\"" + key + "\" is set by the operator");
        }
    }
    Transaction transaction(db_);
    auto sizes = accounts_.userDataSizes(player);
    for (const auto& [key, value] : data->items()) {
        sizes[key] = value.get_ref<const std::string&>().size();
    }
    std::size_t bytes = 0;
    for (const auto& [key, size] : sizes) bytes += key.size() + size;
    if (sizes.size() > kMaxUserDataKeys || bytes > kMaxUserDataBytes) {
        fields::refuse("A player keeps at most 100 keys and 256 KiB of user data");
    }
    const auto now = nowSeconds();
    for (const auto& [key, value] : data->items()) {
        accounts_.putUserData(player, key, value.get_ref<const std::string&>(), now);
    }
    transaction.commit();
    return json::object();
}

json BackendService::addContactEmail(const json& request, PlayerId player) {
    const auto address = fields::text(request, "EmailAddress", kEmailBytes);
    if (!looksLikeEmail(address)) fields::refuse("\"EmailAddress\" is not an e-mail address");
    Transaction transaction(db_);
    accounts_.setContactEmail(player, address);
    transaction.commit();
    return json::object();
}

json BackendService::updateDisplayName(const json& request, PlayerId player) {
    const auto name = fields::text(request, "DisplayName", kKeyBytes);
    if (characters(name) > kMaxDisplayNameCharacters || hasControlCharacter(name)) {
        fields::refuse("\"DisplayName\" must have 1 to 25 characters and no control characters");
    }
    Transaction transaction(db_);
    accounts_.setDisplayName(player, name);
    transaction.commit();
    return {{"DisplayName", name}};
}

json BackendService::changeCurrency(const json& request, PlayerId player, bool add) {
    const auto code = fields::text(request, "VirtualCurrency", kKeyBytes);
    if (std::find(kCurrencies.begin(), kCurrencies.end(), code) == kCurrencies.end()) {
        fields::refuse("There is no currency \"" + code + "\"");
    }
    const auto amount = fields::integer(request, "Amount", 0, INT32_MAX);
    Transaction transaction(db_);
    const auto before = accounts_.balance(player, code);
    if (!add && amount > before) {
        throw Refusal(400, errors::kInsufficientFunds, "The balance is smaller than the amount");
    }
    const auto after = add ? addClamped(before, amount) : before - amount;
    accounts_.setBalance(player, code, after);
    transaction.commit();
    return {{"PlayFabId", std::to_string(player)},
            {"VirtualCurrency", code},
            {"BalanceChange", after - before},
            {"Balance", after}};
}

}  // namespace velmora::backend
