#pragma once

#include <array>

#include "ads/network/ad_network.h"
#include "ads/units/unit_env.h"

namespace velmora::ads {

// The engine-log lines of the first network's full-screen units, one table per
// format. A line that ends in ": " or "paid " is followed by what it tells.
enum AdmobLine {
    LoadStarts,
    Loaded,
    Opened,
    Closed,
    FailedToOpen,
    Paid,
    Impression,
    Clicked,
    kAdmobLineCount
};
using AdmobLines = std::array<const char*, kAdmobLineCount>;

inline constexpr AdmobLines kRewardedLines{
    "Loading the rewarded ad.",
    "Rewarded ad loaded with response : ",
    "Rewarded ad full screen content opened.",
    "Rewarded ad full screen content closed.",
    "Rewarded ad failed to open full screen content with error : ",
    "Rewarded ad paid ",
    "Rewarded ad recorded an impression.",
    "Rewarded ad was clicked."};
inline constexpr AdmobLines kRewardedInterstitialLines{
    "Loading the rewarded interstitial ad.",
    "Rewarded interstitial ad loaded with response : ",
    "Rewarded interstitial ad full screen content opened.",
    "Rewarded interstitial ad full screen content closed.",
    "Rewarded interstitial ad failed to open full screen content with error : ",
    "Rewarded interstitial ad paid ",
    "Rewarded interstitial ad recorded an impression.",
    "Rewarded interstitial ad was clicked."};
inline constexpr AdmobLines kInterstitialLines{
    "Loading the interstitial ad.",
    "Interstitial ad loaded with response : ",
    "Interstitial ad full screen content opened.",
    "Interstitial ad full screen content closed.",
    "Interstitial ad failed to open full screen content with error : ",
    "Interstitial ad paid ",
    "Interstitial ad recorded an impression.",
    "Interstitial ad was clicked."};

// Subscribes the impression, click and paid events of a shown ad to their
// lines; the paid line gives the value in millionths and the currency code.
void logSeen(UnitEnv& env, AdShowEvents& events, const AdmobLines& lines);

}  // namespace velmora::ads
