#pragma once

#include <string>

namespace velmora::backend {

// The scene's side of the backend: the player-id labels, the loading overlay
// and the update prompt.
class PlayfabScreen {
  public:
    virtual ~PlayfabScreen() = default;
    virtual void showPlayerId(const std::string& id) = 0;
    virtual void turnOffLoading() = 0;
    virtual void showUpdateCanvas(bool forced) = 0;
};

// The leaderboard panel.
class LeaderboardScreen {
  public:
    virtual ~LeaderboardScreen() = default;
    virtual void openPanel() = 0;
    // Brings the header of that board forward and asks for the board.
    virtual void OnHeadersClicked(const std::string& statisticName) = 0;
};

// Where the views of the scene sign in when they start; the systems find them
// here, and do without them (tests, a scene that lacks one).
struct BackendScreens {
    PlayfabScreen* playfab = nullptr;
    LeaderboardScreen* leaderboard = nullptr;
};

}  // namespace velmora::backend
