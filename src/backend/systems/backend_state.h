#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/backend_env.h"
#include "core_state/backend_records.h"
#include "model/contexts.h"
#include "platform/backend/backend_client.h"

namespace velmora::backend {

// What the backend features share: the world, the environment and the
// player's progress as it goes to and comes from the backend (the push, pull
// and merge operations).
//
// After a reinstall the phone starts from defaults, so its first push would
// overwrite the account. A push of statistics or user data is therefore held
// until the pull of its kind has merged; a held push asks for that pull again
// (the first may have failed), and goes out once it has merged.
class BackendState : public std::enable_shared_from_this<BackendState> {
  public:
    BackendState(model::Contexts& contexts, BackendEnv env);

    model::Contexts& contexts() { return contexts_; }
    BackendEnv& env() { return env_; }
    bool loggedIn();

    // A request whose answer reaches the game only while the features live.
    void send(Operation operation, nlohmann::json body, ResultCallback onResult,
              ErrorCallback onError = {});
    // Logs `text` through the engine.
    void info(const std::string& text);
    void error(const std::string& text);

    void SetStatistics();
    void GetStatistics();
    void OnGetStatistics(const std::vector<core_state::StatisticValue>& statistics);
    void SetUserData();
    void GetUserData();
    void OnGetUserData(
        const std::optional<std::map<std::string, core_state::UserDataRecord>>& data);
    void SetDefaultsForUserData();

  private:
    struct Pull {
        bool merged = false;
        bool inFlight = false;
        bool held = false;
        bool askAgain = false;  // a push was held while a pull was under way
    };
    // Starts the pull of `pull`, or, with one under way, has it asked again
    // should that one fail.
    bool startPull(Pull& pull);
    void pullFailed(Pull& pull, void (BackendState::*again)());
    // A push before its pull has merged is held, and the pull asked for: true
    // when it is held.
    bool holdUntilMerged(Pull& pull, void (BackendState::*get)());
    // The pull has merged: a held push goes out.
    void pullMerged(Pull& pull, void (BackendState::*set)());
    std::string preference(const std::string& key, const std::string& fallback = {});

    model::Contexts& contexts_;
    BackendEnv env_;
    Pull statistics_;
    Pull userData_;
};

using SharedState = std::shared_ptr<BackendState>;

}  // namespace velmora::backend
