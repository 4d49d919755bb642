// qelAds: the ad service. One record per placement (named by a text such as
// "reward-game"), the placement's state mirrored from the Java side, which
// loads and shows the ads, and the rewarded ads shown whose reward is not yet
// collected. Frame thread only; a missing Java method makes every call a
// no-op answering false or 0.
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/vector.h"

class qelAds {
public:
    enum AdType : int {
        AD_BANNER = 0,
        AD_INTERSTITIAL = 2,
        AD_VIDEO = 3,
        AD_REWARDED = 4,
    };

    // Placement states; the Java side reports 1..3, anything else reads as none.
    enum AdState {
        AD_STATE_NONE = 0,
        AD_STATE_REQUESTED = 1,  // loading
        AD_STATE_READY = 2,
        AD_STATE_SHOWING = 3,
        AD_STATE_HIDDEN = 4,  // a hidden banner
    };

    struct Advert {
        AdType type;
        int state;
        CString<char> name;
        int x, y, width, height;  // a banner's rectangle as the Java side reports it
    };

    struct AdReward {
        CString<char> placement;
        CString<char> label;
        CString<wchar_t> text;
        bool flag;
    };

    struct AdMediation {};

    static Nox::Array<Advert> ads;        // in order of creation
    static Nox::Array<AdReward> rewards;  // pending, in order of showing

    static void Initialize(const AdMediation& mediation);  // nothing on this platform

    // Creates the placement when new (the first type sticks) and asks for an ad.
    static void FetchAd(AdType type, const char* name);
    static bool IsAdReady(const char* name);
    // Shows the placement's ad; a rewarded one leaves a pending reward.
    static void ShowAd(const char* name);
    // The first pending reward the Java side reports earned: copied to out and
    // removed. False while none is earned.
    static bool ClaimReward(AdReward& out);
    // A placement other than a banner is showing.
    static bool IsAdShowing();

    static void ShowBanner(const char* name, bool flag);
    static void HideBanner(const char* name);
    static void ShowMediationDialog();

    // A refreshed copy; for an unknown name an interstitial record in state 0
    // with an empty name and a zero rectangle.
    static Advert GetAd(const char* name);
    static void GetBannerDimensions(Advert& ad);
    static void UpdateState(Advert& ad);

    static int GetAdState(AdType type, const char* name);
    static int GetRewardResult(const char* name);
    static bool IsBannerShowing();

    static Advert* AddAd(AdType type, const char* name);
    static Advert* FindAd(const char* name);

    // The Java side's click report: the analytics event "AdClicked".
    static void AdClicked(AdType type);
};

// Added to the corner buttons of the menu side screens; (0, 0, 0).
extern Vector<float, 3> g_adOffset;
