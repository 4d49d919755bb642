// The ad stand-in: a placement state machine in place of an ad network.
//
// A fetched interstitial, video or rewarded placement is loading (state 1) for
// readyDelay seconds, then ready (2). Showing a ready one makes it showing (3)
// for showDuration seconds; then it is done (0, fetch again) and a rewarded one
// has paid its reward (GetRewardResult 1 until it is shown again). A placement
// nobody fetches stays unknown (0). A shown banner is showing (3) until hidden.
//
// Time is the host director's game time when it runs with a fixed step (frame
// number x interval, so headless runs are repeatable), else the wall clock;
// SetAdClock replaces it. Frame thread only, like the game's Java calls.
#pragma once

#include <functional>

namespace java {

struct AdScript {
    double readyDelay = 1.0;
    double showDuration = 2.0;
    bool failFetches = false;      // a fetch ends at once in state 0
    bool withholdRewards = false;  // a finished rewarded ad pays nothing
};

void SetAdScript(const AdScript& script);
AdScript GetAdScript();
// Forgets every placement and the banner; the script stays.
void ResetAds();
// Seconds; null restores the default clock.
void SetAdClock(std::function<double()> clock);
// Reports a click on an ad of that type to the game through its native
// AdCallback, from the calling thread. False when the game has no native.
bool ClickAd(int adType);

// The banner's rectangle as "x y width height".
extern const char kBannerDimensions[];

}  // namespace java
