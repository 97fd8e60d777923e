/*
 * Holds the fixed tables of achievements, avatar tiles and card backs, and builds the addresses of
 * social profile pages. The achievement table is constant data, handed out as a view or searched
 * by id, while the avatar and card back lists are built anew on each call, so a caller may change
 * its own copy. The order of the avatar tiles matters, because AvatarService::refresh decides
 * ownership of ordinary tiles by position. Both page functions share one helper that trims the
 * handle, refuses one that names no page and encodes the rest.
 */
#include "progression/logic/catalogue.h"

#include <array>

namespace velmora::progression {

namespace {

// clang-format off
constexpr std::array<Achievement, 29> kAchievements = {{
    {1, "AchOnlineFirstWin", 0, "اولین برد", "First win", "یک بازی آنلاین را ببرید.", "Win a match against another player."},
    {2, "AchFalwlessOnlinetWin", 0, "برد بی‌نقص", "Flawless win", "ببرید و حریف امتیازی نگیرد.", "Win while your opponent scores nothing."},
    {3, "AchSuperFalwlessOnlinetWin", 103, "برد کامل", "Perfect win", "با ۴۵ بر صفر ببرید.", "Win 45 to 0."},
    {4, "AchFiveOnlineWinKey", 0, "پنج برد", "Five wins", "در مجموع ۵ بار ببرید.", "Win 5 matches in all."},
    {5, "AchTwentyFiveOnlineWinKey", 0, "بیست و پنج برد", "Twenty-five wins", "در مجموع ۲۵ بار ببرید.", "Win 25 matches in all."},
    {6, "AchHundredOnlineWinsKey", 0, "صد برد", "A hundred wins", "در مجموع ۱۰۰ بار ببرید.", "Win 100 matches in all."},
    {7, "AchFiveHundredOnlineWinsKey", 0, "پانصد برد", "Five hundred wins", "در مجموع ۵۰۰ بار ببرید.", "Win 500 matches in all."},
    {8, "AchThousandOnlineWinsKey", 102, "هزار برد", "A thousand wins", "در مجموع ۱۰۰۰ بار ببرید.", "Win 1000 matches in all."},
    {9, "AchRate", 0, "صدای شما", "Your voice", "به بازی رای بدهید و آواتارش را بگذارید.", "Rate the game and wear its avatar."},
    {10, "AchFirstSoor", 0, "اولین سور", "First sweep", "در بازی آنلاین یک سور بزنید.", "Sweep the table in a match against a player."},
    {11, "AchFivetSoor", 101, "پنج سور", "Five sweeps", "در یک بازی آنلاین پنج سور بزنید.", "Make five sweeps in one match against a player."},
    {12, "AchFourJacks", 0, "چهار سرباز", "Four jacks", "هر چهار سرباز را در یک بازی آنلاین بگیرید.", "Take all four jacks in a match against a player."},
    {13, "Ach10Loo", 0, "ده لو", "Ten of diamonds", "ده خشت را در بازی آنلاین بگیرید.", "Take the ten of diamonds in a match against a player."},
    {14, "Ach2Loo", 0, "دو لو", "Two of clubs", "دو گیشنیز را در بازی آنلاین بگیرید.", "Take the two of clubs in a match against a player."},
    {15, "AchBothLoo", 0, "هر دو لو", "Both prizes", "ده خشت و دو گیشنیز را در یک بازی آنلاین بگیرید.", "Take the ten of diamonds and the two of clubs in one match against a player."},
    {16, "AchOriginals", 104, "از اولی‌ها", "Early player", "از نخستین نسخه بازی کرده‌اید.", "You played since the very first version."},
    {17, "AchFirstCardBack", 0, "پشت کارت هدیه", "Gift card back", "با دیدن ویدیو یک پشت کارت بگیرید.", "Win a card back by watching a video."},
    {18, "AchTwentyFiveCardBack", 0, "کلکسیونر", "Collector", "۲۵ پشت کارت داشته باشید.", "Own 25 card backs."},
    {19, "Ach13Clubs", 0, "همه گیشنیزها", "Every club", "هر ۱۳ گیشنیز را در یک بازی بگیرید.", "Take all 13 clubs in one match."},
    {20, "AchCloseWin", 0, "برد نفس‌گیر", "Close call", "با ۲۳ بر ۲۲ ببرید.", "Win 23 to 22."},
    {21, "AchNowrooz98", 105, "نوروز", "New Year", "در نوروز نخستین نسخه بازی کرده‌اید.", "You played in the first New Year of the game."},
    {22, "AchOwl", 0, "جغد شب", "Night owl", "میان ساعت ۲ تا ۵ بامداد وارد شوید.", "Sign in between 2 and 5 at night."},
    {23, "AchEarly", 0, "سحرخیز", "Early bird", "میان ساعت ۶ تا ۹ صبح وارد شوید.", "Sign in between 6 and 9 in the morning."},
    {24, "AchFirstAvatarUnlocked", 0, "آواتار هدیه", "Gift avatar", "با دیدن ویدیو یک آواتار بگیرید.", "Win an avatar by watching a video."},
    {25, "AchRename", 0, "نام تازه", "A name of your own", "برای خود نامی انتخاب کنید.", "Choose a name for yourself."},
    {27, "AchFriendMatch", 0, "بازی با دوست", "Among friends", "با یک دوست در یک اتاق بازی کنید.", "Play a friend in a room of your own."},
    {29, "AchTop100", 0, "صد نفر برتر", "Top hundred", "در جدول بردها میان ۱۰۰ نفر اول باشید.", "Reach the top hundred of the wins board."},
    {30, "AchTop20", 0, "بیست نفر برتر", "Top twenty", "در جدول بردها میان ۲۰ نفر اول باشید.", "Reach the top twenty of the wins board."},
    {31, "AchNowrooz99", 0, "جشن بهار", "Spring festival", "به رویداد نوروز سر بزنید.", "Visit the New-Year event."},
}};
// clang-format on

// Unreserved characters stay; every other byte is written as %XX.
std::string encodeSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char raw : text) {
        // Where plain char is signed, a byte such as 0xD8 would be negative, and shifting it would
        // give an index outside kHex.
        const auto c = static_cast<unsigned char>(raw);
        // The ranges are compared directly, so the result does not depend on the locale as isalnum
        // would.
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (keep) {
            out += raw;
        } else {
            out += '%';
            // The high four bits come first: a space (0x20) becomes %20. A letter of several UTF-8
            // bytes is written byte by byte, one %XX for each.
            out += kHex[c >> 4U];
            out += kHex[c & 15U];
        }
    }
    return out;
}

// The view is narrowed in place and copied only when the address is built. The handle " @ab/c "
// ends as the segment ab%2Fc.
std::optional<std::string> pageOn(std::string_view host, std::string_view handle) {
    while (!handle.empty() && (handle.front() == ' ' || handle.front() == '\t')) {
        handle.remove_prefix(1);
    }
    while (!handle.empty() && (handle.back() == ' ' || handle.back() == '\t')) {
        handle.remove_suffix(1);
    }
    // This must follow the trimming, or a leading space would hide the "@". Just one is dropped:
    // "@@a" leaves "@a", which is encoded as %40a.
    if (!handle.empty() && handle.front() == '@') handle.remove_prefix(1);
    // "." and ".." would name the host's own pages, not a profile.
    if (handle.empty() || handle.find_first_not_of('.') == std::string_view::npos) {
        // Blank text and a lone "@" end here too, since nothing is left of them. Dots need this
        // check because encodeSegment keeps them as they are.
        return std::nullopt;
    }
    // A slash, question mark or hash in the handle is encoded, so it cannot begin another segment,
    // a query or a fragment.
    return "https://" + std::string(host) + "/" + encodeSegment(handle);
}

}  // namespace

// The view refers to an array with static storage, so it stays valid for the whole run.
std::span<const Achievement> achievements() {
    return kAchievements;
}

const Achievement* achievement(int id) {
    // Ids 26 and 28 are not used, so an id cannot serve as an index: id 27 stands at index 25. An
    // unknown id gives a null pointer, which callers must check for.
    for (const Achievement& entry : kAchievements) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

std::vector<AvatarTile> avatarTiles() {
    std::vector<AvatarTile> tiles;
    // These four need no wins and are the ids listed in kDefaultOwnedAvatars.
    for (int id = 0; id <= 3; ++id) tiles.push_back({id, 0, false, false});
    // Each tile asks five wins more than the one before: id 4 needs 5, id 5 needs 10 and id 99
    // needs 480.
    for (int id = 4; id <= 99; ++id) tiles.push_back({id, 5 * (id - 3), false, false});
    // The achievement table grants 101 to 105, and 100 is kRateAvatar.
    for (int id = 100; id <= 105; ++id) tiles.push_back({id, kSpecialRequirement, false, false});
    // The video flag keeps these tiles out of the positions that AvatarService::refresh counts.
    for (int id = 106; id <= 120; ++id) tiles.push_back({id, kVideoRequirement, false, true});
    // AvatarService::refresh looks these up by id from its own copy of this list, so the two must
    // be changed together.
    for (int id : {9000, 9001, 9002, 10001, 10002}) {
        tiles.push_back({id, kSpecialRequirement, false, false});
    }
    return tiles;
}

std::vector<int> cardBackIds() {
    std::vector<int> ids;
    for (int id = 0; id <= 101; ++id) ids.push_back(id);
    for (int id : {9000, 9001, 9002}) ids.push_back(id);
    return ids;
}

bool cardBackForEveryone(int id) {
    // Keep this in step with kDefaultOwnedCardBacks, which names the same two ids as text.
    return id == 0 || id == 1;
}

std::optional<std::string> instagramPage(std::string_view handle) {
    return pageOn("www.instagram.com", handle);
}

std::optional<std::string> telegramPage(std::string_view handle) {
    return pageOn("t.me", handle);
}

}  // namespace velmora::progression
