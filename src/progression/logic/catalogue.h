#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::progression {

// One achievement: its id, stored key, the avatar it grants (0: none) and its
// title and text in both languages.
struct Achievement {
    int id;
    std::string_view key;
    int avatar;
    std::string_view titleFa;
    std::string_view titleEn;
    std::string_view textFa;
    std::string_view textEn;
};
std::span<const Achievement> achievements();
const Achievement* achievement(int id);

// The avatar tiles in their order: 0 to 105 by position, then the video
// avatars 106 to 120, then the New-Year and sibling-game avatars.
struct AvatarTile {
    int id;
    int unlockRequirement;  // wins; kSpecial and kVideo never unlock by wins
    bool isFree;
    bool isVideo;
};
inline constexpr int kSpecialRequirement = 9999;
inline constexpr int kVideoRequirement = 99999;
std::vector<AvatarTile> avatarTiles();
// The card backs in their order: 0 to 101, then 9000 to 9002.
std::vector<int> cardBackIds();
inline constexpr std::string_view kDefaultOwnedAvatars = "0,1,2,3";
inline constexpr std::string_view kDefaultOwnedCardBacks = "0,1";
// The card backs of a fresh installation belong to every player: a list from
// the backend that leaves them out locks none of them.
bool cardBackForEveryone(int id);
inline constexpr int kRateAvatar = 100;

// The address of a social profile page: the handle (without a leading "@")
// encoded as one path segment on the network's fixed https host; none for a
// handle that is empty or names no page.
std::optional<std::string> instagramPage(std::string_view handle);
std::optional<std::string> telegramPage(std::string_view handle);

}  // namespace velmora::progression
