/*
 * Collects the names under which preferences are stored, as compile-time string views with no
 * state and no access to the store itself. Code that writes a value and code that reads it back
 * must take the name from the same member, or the reader looks in a different entry. Some member
 * names and the strings they give differ, so the string is what identifies stored data and the
 * member name is only a handle in the code.
 */
#pragma once

#include <string_view>

namespace velmora::shell {

// The names of most keys of the preferences store. Each key's meaning, default
// and format belong to the system that writes and reads it; here are only the
// names, which stored data depends on and which must therefore never change.
struct PrefsKeys {
    // These four are constants and the rest are functions, so a caller writes PrefsKeys::nameKey
    // without parentheses but PrefsKeys::GetEmailKey() with them.
    static constexpr std::string_view AbandonKey = "Abandon";
    static constexpr std::string_view ownedAvatarKey = "ownedAvatar";
    static constexpr std::string_view currentAvatarKey = "currentAvatar";
    static constexpr std::string_view nameKey = "name";

    // The view points at a literal, which exists for the whole run, so it can be kept without
    // copying. Where a std::string is wanted it has to be built explicitly, as in
    // std::string(PrefsKeys::GetAutoCollectKey()).
    static constexpr std::string_view GetAutoCollectKey() { return "AutoCollectMode"; }
    static constexpr std::string_view GetObtainedAvatarsFromVideoKey() {
        return "ObtainedAvatarsFromVideo";
    }
    static constexpr std::string_view GiveCurrentCardBackKey() { return "CurrentCardBack"; }
    static constexpr std::string_view GiveOwnedCardBackKey() { return "OwnedCardBack"; }
    // The method speaks of a timer and the stored name of a date; look for "CardBackRewardedDate"
    // when inspecting the store.
    static constexpr std::string_view GiveCardBackTimerKey() { return "CardBackRewardedDate"; }
    static constexpr std::string_view GiveCardBackNotificationKey() {
        return "CardBackNotification";
    }
    static constexpr std::string_view GetQuenbyCrossPromotionKey() {
        return "QuenbyCrossPromotion";
    }
    static constexpr std::string_view GetOstrelCrossPromotionKey() {
        return "OstrelCrossPromotion";
    }
    static constexpr std::string_view GetCurrentCrossPromotionAppKey() {
        return "CurrentCrossPromotionApp";
    }
    // Here "Key" is part of the stored name, while GetLanguageKey gives "CurrentLanguage" without
    // it. A name can therefore not be worked out from its method.
    static constexpr std::string_view GetEmailKey() { return "EmailKey"; }
    static constexpr std::string_view GetLanguageKey() { return "CurrentLanguage"; }
    // The spelling is part of the name: a changed letter would point to another entry, and a value
    // saved earlier would seem to be absent.
    static constexpr std::string_view GetReceveiedNowruz99LootKey() {
        return "ReceveiedNowruz99Loot";
    }
    static constexpr std::string_view GiveInstagramKey() { return "InstagramId"; }
    static constexpr std::string_view GiveTelegramKey() { return "TelegramId"; }
    static constexpr std::string_view GiveStateKey() { return "StateId"; }
    static constexpr std::string_view GivePublicProfileAllowedKey() { return "PublicProfile"; }
    static constexpr std::string_view GetSmartBotKey() { return "SmartBotMode"; }
    static constexpr std::string_view GiveMyWinKey() { return "WinKey"; }
    static constexpr std::string_view GetRewardedFromRateKey() { return "rewardedFromRate"; }
    static constexpr std::string_view GetRateAvatarAnimationKey() { return "rateAvatarAnimation"; }
    // Separate from the collector and card-back notification entries, so changing one of the three
    // leaves the others as they were.
    static constexpr std::string_view GetLocalNotifAllowedKey() { return "LocalNotifAllowed"; }
    static constexpr std::string_view GetCollectorNotifAllowedKey() {
        return "CollectorNotifAllowed";
    }
    static constexpr std::string_view GetSfxSoundKey() { return "sfxSoundSoduko"; }
    static constexpr std::string_view GetNewMusicKey() { return "NewMusicEnable"; }

    // Achievements: stored as 1 once earned; the key's presence means earned.
    static constexpr std::string_view GetAchOnlineFirstWin() { return "AchOnlineFirstWin"; }
    // The method and its string are spelled differently. Renaming the method is harmless to stored
    // data, but changing the string would make an earned achievement look unearned, because
    // presence is what counts.
    static constexpr std::string_view GetAchFlawlessOnlinetWin() { return "AchFalwlessOnlinetWin"; }
    static constexpr std::string_view GetAchSuperFlawlessOnlinetWin() {
        return "AchSuperFalwlessOnlinetWin";
    }
    // The strings for 5 and 25 wins end in "WinKey" and those for 100, 500 and 1000 in "WinsKey",
    // so a name built from a pattern would miss some of them.
    static constexpr std::string_view GetAchFiveOnlineWinsKey() { return "AchFiveOnlineWinKey"; }
    static constexpr std::string_view GetAchTwentyFiveOnlineWinsKey() {
        return "AchTwentyFiveOnlineWinKey";
    }
    static constexpr std::string_view GetAchHundredOnlineWinsKey() {
        return "AchHundredOnlineWinsKey";
    }
    static constexpr std::string_view GetAchFiveHundredOnlineWinsKey() {
        return "AchFiveHundredOnlineWinsKey";
    }
    static constexpr std::string_view GetAchThousandOnlineWinsKey() {
        return "AchThousandOnlineWinsKey";
    }
    static constexpr std::string_view GetAchRate() { return "AchRate"; }
    static constexpr std::string_view GetAchFirstSoor() { return "AchFirstSoor"; }
    static constexpr std::string_view GetAchFiveSoor() { return "AchFivetSoor"; }
    static constexpr std::string_view GetAchFourJacks() { return "AchFourJacks"; }
    static constexpr std::string_view GetAch10Loo() { return "Ach10Loo"; }
    static constexpr std::string_view GetAch2Loo() { return "Ach2Loo"; }
    static constexpr std::string_view GetAchBothLoo() { return "AchBothLoo"; }
    static constexpr std::string_view GetAchOriginals() { return "AchOriginals"; }
    static constexpr std::string_view GetAchFirstCardBack() { return "AchFirstCardBack"; }
    static constexpr std::string_view GetAchTwentyFiveCardBack() { return "AchTwentyFiveCardBack"; }
    static constexpr std::string_view GetAch13Clubs() { return "Ach13Clubs"; }
    static constexpr std::string_view GetAchCloseWin() { return "AchCloseWin"; }
    // The year belongs to the name, so 98 and 99 are two achievements and earning one does not
    // mark the other.
    static constexpr std::string_view GetAchNowrooz98() { return "AchNowrooz98"; }
    static constexpr std::string_view GetAchNowrooz99() { return "AchNowrooz99"; }
    static constexpr std::string_view GetAchOwl() { return "AchOwl"; }
    static constexpr std::string_view GetAchEarly() { return "AchEarly"; }
    static constexpr std::string_view GetAchFirstAvatarUnlocked() {
        return "AchFirstAvatarUnlocked";
    }
    static constexpr std::string_view GetAchRename() { return "AchRename"; }
    static constexpr std::string_view GetAchFriendMatch() { return "AchFriendMatch"; }
    static constexpr std::string_view GetAchTop100() { return "AchTop100"; }
    // Independent of the Top100 entry: storing this one does not make the other present, so each
    // has to be written for itself. A new name must differ from every string above, or two
    // achievements would share one entry.
    static constexpr std::string_view GetAchTop20() { return "AchTop20"; }
};

}  // namespace velmora::shell
