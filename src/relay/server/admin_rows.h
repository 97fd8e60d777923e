#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/net_types.h"
#include "relay/wire/relay_log.h"

namespace velmora::relay {

struct TwmRoom_Server;
struct TwmPlayer_Server;

// One room's row on the admin screen: the texts its labels show.
struct RoomView_Server {
    std::uint64_t key = 0;
    std::string roomName;
    std::string isOpen;
    std::string isVisible;
    std::string maxPlayers;
    std::string currentPlayers;
    std::vector<std::string> playersDropdown;  // members' connection ids, member order

    void SetData(const TwmRoom_Server& room);
};

// One registered player's row.
struct PlayerView_Server {
    std::uint64_t key = 0;
    std::string data1Text;  // "connectionId: " and the id
    std::string data2Text;  // "address: " and the address
    std::string data3Text;  // the player's game
    std::string data4Text;  // as the screen sets it

    void SetAttachedPlayer(const TwmPlayer_Server& player);
    void SetData(net::ConnectionId connectionId, const std::string& address, RelayLog& log);
};

struct MasterCounters {
    std::size_t Total_PlayerCount = 0;
    std::size_t Total_RoomCount = 0;
    std::size_t ClassicVelmora_PlayerCount = 0;
    std::size_t ClassicVelmora_RoomCount = 0;
    std::size_t RemasteredVelmora_PlayerCount = 0;
    std::size_t RemasteredVelmora_RoomCount = 0;
    std::size_t Mirelune_PlayerCount = 0;
    std::size_t Mirelune_RoomCount = 0;
};

// The relay page of the admin screen, told of every row and counter change.
// Without one the master server builds no rows.
class MasterAdminView {
  public:
    virtual ~MasterAdminView() = default;
    virtual void roomRowChanged(const RoomView_Server& row) = 0;
    virtual void roomRowRemoved(std::uint64_t key) = 0;
    virtual void playerRowAdded(const PlayerView_Server& row) = 0;
    virtual void playerRowRemoved(std::uint64_t key) = 0;
    virtual void countersChanged(const MasterCounters& counters) = 0;
};

}  // namespace velmora::relay
