/*
 * Keeps one timed state machine per ad placement name and answers the game's ad calls from it.
 * Nothing runs in the background: a placement stores when its current state ends, and Find and
 * Fetch bring it up to date when it is next looked at. All state sits in one AdWorld without a
 * lock. The banner is kept outside the placement map as a single name, since it has no loading
 * step.
 */
#include "platform/java/ad_stand_in.h"

#include <chrono>
#include <map>
#include <string>

#include "platform/host/director.h"
#include "platform/host/log.h"
#include "platform/java/java_class.h"

namespace java {

const char kBannerDimensions[] = "0 0 320 50";

namespace {

enum { STATE_NONE = 0, STATE_LOADING = 1, STATE_READY = 2, STATE_SHOWING = 3 };
// The two ad types treated specially: a banner skips the placement map, and a rewarded ad pays
// when its showing ends.
const int kBanner = 0;
const int kRewarded = 4;

struct Placement {
    int type = 0;
    int state = STATE_NONE;
    double until = 0.0;  // when loading or showing ends
    bool rewarded = false;
};

struct AdWorld {
    AdScript script;
    // std::less<> compares a key with the caller's text directly, so a lookup builds no
    // std::string.
    std::map<std::string, Placement, std::less<>> placements;  // found by const char*
    std::string banner;  // the banner showing, empty when none
    std::function<double()> clock;
};

AdWorld& World() {
    static AdWorld world;
    return world;
}

// Steady rather than calendar time, so setting the system clock cannot stretch or cut short a
// wait. The starting point is arbitrary; only differences count.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Now() {
    AdWorld& w = World();
    if (w.clock) return w.clock();
    host::Director* d = host::Director::Get();
    if (d && d->GetSettings().fixedStep) return d->GetFrameNumber() * d->GetAnimationInterval();
    return WallSeconds();
}

// A ready ad does not expire. The reward is decided when the end of the showing is noticed, by the
// script in force at that moment. With the default script, an ad fetched at 10 s is ready from 11
// s; shown at 15 s, it is done at the first look from 17 s on.
void Advance(Placement& p, double now) {
    if (p.state == STATE_LOADING && now >= p.until) p.state = STATE_READY;
    if (p.state == STATE_SHOWING && now >= p.until) {
        p.state = STATE_NONE;
        if (p.type == kRewarded && !World().script.withholdRewards) p.rewarded = true;
    }
}

// Looked up by the caller's text: the menu asks every frame.
Placement* Find(const char* name) {
    // A lookup adds no placement, so asking about an unknown name leaves the map unchanged.
    auto found = World().placements.find(name);
    if (found == World().placements.end()) return nullptr;
    Advance(found->second, Now());
    return &found->second;
}

void Fetch(int type, const std::string& name) {
    if (type == kBanner) return;  // banners show without a fetch
    Placement& p = World().placements[name];
    // Brought up to date first, so a showing that has run out counts as done, pays its reward and
    // can be fetched anew.
    Advance(p, Now());
    // An ad that is ready or on screen is kept as it is, its type included.
    if (p.state == STATE_READY || p.state == STATE_SHOWING) return;
    p.type = type;
    if (World().script.failFetches) {
        host::Log("java", "ad fetch of %s failed (scripted)", name.c_str());
        p.state = STATE_NONE;
        return;
    }
    p.state = STATE_LOADING;
    p.until = Now() + World().script.readyDelay;
}

void Show(const char* name) {
    Placement* p = Find(name);
    if (!p || p->state != STATE_READY) {
        host::Log("java", "ad %s is not ready to show", name);
        return;
    }
    p->state = STATE_SHOWING;
    p->until = Now() + World().script.showDuration;
    // The earlier reward is withdrawn here and not in Fetch, so GetRewardResult still answers 1
    // while the next ad loads.
    p->rewarded = false;
}

// A banner counts as showing only under the name it was shown with. For the other types the name
// alone decides; the type passed is not compared with the fetched one.
int State(int type, const char* name) {
    if (type == kBanner) return !World().banner.empty() && World().banner == name ? STATE_SHOWING : STATE_NONE;
    Placement* p = Find(name);
    return p ? p->state : STATE_NONE;
}

}  // namespace

void SetAdScript(const AdScript& script) { World().script = script; }

AdScript GetAdScript() { return World().script; }

void ResetAds() {
    World().placements.clear();
    World().banner.clear();
}

void SetAdClock(std::function<double()> clock) { World().clock = std::move(clock); }

bool ClickAd(int adType) { return CallNative("AdCallback", 0, adType); }

void RegisterAdService() {
    using host::JavaValue;
    Register("FetchAd", "(ILjava/lang/String;)V", [](const JavaValue* args, int) {
        Fetch(args[0].i, Arg(args, 1));
        return JavaValue::Void();
    });
    Register("ShowAd", "(ILjava/lang/String;)V", [](const JavaValue* args, int) {
        Show(host::JavaStringUTF8(args[1].s));
        return JavaValue::Void();
    });
    Register("GetAdState", "(ILjava/lang/String;)I",
             [](const JavaValue* args, int) { return JavaValue::Int(State(args[0].i, host::JavaStringUTF8(args[1].s))); });
    Register("GetRewardResult", "(Ljava/lang/String;)I", [](const JavaValue* args, int) {
        Placement* p = Find(host::JavaStringUTF8(args[0].s));
        return JavaValue::Int(p && p->rewarded ? 1 : 0);
    });
    Register("IsBannerShowing", "()Z", [](const JavaValue*, int) { return JavaValue::Bool(!World().banner.empty()); });
    Register("GetBannerDimensions", "()Ljava/lang/String;",
             [](const JavaValue*, int) { return StringResult(kBannerDimensions); });
    Register("ShowBanner", "(Ljava/lang/String;Z)V", [](const JavaValue* args, int) {
        // The stored name doubles as the shown flag, so an empty name is the same as no banner,
        // and a new name replaces the old one.
        World().banner = Arg(args, 0);
        return JavaValue::Void();
    });
    Register("HideBanner", "()V", [](const JavaValue*, int) {
        World().banner.clear();
        return JavaValue::Void();
    });
    Register("ShowMediationDialog", "()V", [](const JavaValue*, int) {
        host::Log("java", "no ad mediation settings on this platform");
        return JavaValue::Void();
    });
}

}  // namespace java
