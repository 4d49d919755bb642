/*
 * Keeps a list of ad placements and passes requests about them to Java. An unknown name creates a
 * record only when an ad is fetched or a banner shown. The state stored after a request is
 * provisional, so the methods that report it call UpdateState first to ask Java again. Showing a
 * rewarded ad queues a reward record, which stays until ClaimReward sees Java report a positive
 * result for its placement.
 */
#include "shell/ads.h"

#include <cstdio>
#include <cstring>

#include "foundation/java_call.h"
#include "shell/analytics.h"

Nox::Array<qelAds::Advert> qelAds::ads;
Nox::Array<qelAds::AdReward> qelAds::rewards;

Vector<float, 3> g_adOffset;

namespace {

// A null name matches no placement; strcmp must not be given one.
bool SameName(const CString<char>& a, const char* b) { return b && std::strcmp(a.c_str(), b) == 0; }

}  // namespace

void qelAds::Initialize(const AdMediation&) {}

qelAds::Advert* qelAds::AddAd(AdType type, const char* name) {
    ads.Push();
    Advert& ad = ads.Last();
    ad.type = type;
    ad.state = AD_STATE_NONE;
    ad.name = name;
    return &ad;
}

qelAds::Advert* qelAds::FindAd(const char* name) {
    for (Advert& ad : ads)
        if (SameName(ad.name, name)) return &ad;
    return nullptr;
}

int qelAds::GetAdState(AdType type, const char* name) {
    return JavaCall("GetAdState", "(ILjava/lang/String;)I").Int(type).Text(name).CallInt();
}

int qelAds::GetRewardResult(const char* name) {
    return JavaCall("GetRewardResult", "(Ljava/lang/String;)I").Text(name).CallInt();
}

bool qelAds::IsBannerShowing() { return JavaCall("IsBannerShowing", "()Z").CallBool(); }

void qelAds::UpdateState(Advert& ad) {
    int state = GetAdState(ad.type, ad.name.c_str());
    // The range stops at showing, so AD_STATE_HIDDEN, which only HideBanner sets, does not survive
    // a refresh. An answer of 4 or -1 is stored as none.
    ad.state = (state >= AD_STATE_REQUESTED && state <= AD_STATE_SHOWING) ? state : AD_STATE_NONE;
}

void qelAds::GetBannerDimensions(Advert& ad) {
    CString<char> text;
    JavaCall("GetBannerDimensions", "()Ljava/lang/String;").CallText(text);
    int x, y, width, height;
    // All four numbers must parse before any is stored; otherwise the record keeps its previous
    // rectangle.
    if (std::sscanf(text.c_str(), "%d %d %d %d", &x, &y, &width, &height) != 4) return;
    ad.x = x;
    ad.y = y;
    ad.width = width;
    ad.height = height;
}

void qelAds::FetchAd(AdType type, const char* name) {
    Advert* ad = FindAd(name);
    if (!ad) ad = AddAd(type, name);
    JavaCall("FetchAd", "(ILjava/lang/String;)V").Int(ad->type).Text(ad->name).CallVoid();
    ad->state = AD_STATE_REQUESTED;
}

bool qelAds::IsAdReady(const char* name) {
    Advert* ad = FindAd(name);
    if (!ad) return false;
    UpdateState(*ad);
    return ad->state == AD_STATE_READY;
}

void qelAds::ShowAd(const char* name) {
    Advert* ad = FindAd(name);
    if (!ad) return;
    JavaCall("ShowAd", "(ILjava/lang/String;)V").Int(ad->type).Text(ad->name).CallVoid();
    ad->state = AD_STATE_SHOWING;
    if (ad->type != AD_REWARDED) return;
    // There is one pending record per placement: showing the same ad again before the claim reuses
    // the record and keeps its place in the queue.
    AdReward* reward = nullptr;
    for (AdReward& r : rewards)
        if (r.placement == ad->name) reward = &r;
    if (!reward) {
        rewards.Push();
        reward = &rewards.Last();
    }
    reward->placement = ad->name;
    reward->label.Clear();
    reward->text.Clear();
    reward->flag = false;
}

bool qelAds::ClaimReward(AdReward& out) {
    for (int i = 0; i < rewards.Count(); ++i) {
        if (GetRewardResult(rewards[i].placement.c_str()) <= 0) continue;
        // The copy must come before Remove, which takes the record out of the array. Returning at
        // once keeps the loop from going on over shifted indexes, so two earned rewards need two
        // calls.
        out = rewards[i];
        rewards.Remove(i, 1);
        return true;
    }
    return false;
}

bool qelAds::IsAdShowing() {
    bool showing = false;
    for (Advert& ad : ads) {
        // There is no early exit, so every placement's state is refreshed even after one is found
        // showing.
        UpdateState(ad);
        if (ad.type != AD_BANNER && ad.state == AD_STATE_SHOWING) showing = true;
    }
    return showing;
}

void qelAds::ShowBanner(const char* name, bool flag) {
    Advert* ad = FindAd(name);
    if (!ad) ad = AddAd(AD_BANNER, name);
    JavaCall("ShowBanner", "(Ljava/lang/String;Z)V").Text(ad->name).Bool(flag).CallVoid();
    ad->state = AD_STATE_SHOWING;
}

void qelAds::HideBanner(const char* name) {
    Advert* ad = FindAd(name);
    if (!ad || ad->type != AD_BANNER) return;
    JavaCall("HideBanner", "()V").CallVoid();
    ad->state = AD_STATE_HIDDEN;
}

void qelAds::ShowMediationDialog() { JavaCall("ShowMediationDialog", "()V").CallVoid(); }

qelAds::Advert qelAds::GetAd(const char* name) {
    Advert* ad = FindAd(name);
    if (!ad) {
        Advert none;
        none.type = AD_INTERSTITIAL;
        none.state = AD_STATE_NONE;
        none.x = none.y = none.width = none.height = 0;
        return none;
    }
    UpdateState(*ad);
    if (ad->type == AD_BANNER) GetBannerDimensions(*ad);
    return *ad;
}

void qelAds::AdClicked(AdType type) {
    Analytics::Event e = CreateEvent("AdClicked", 0x8A1);
    switch (type) {
    case AD_BANNER: e.AddParam("AdType", "Banner"); break;
    case AD_REWARDED: e.AddParam("AdType", "Rewarded"); break;
    case AD_INTERSTITIAL: e.AddParam("AdType", "Interstitial"); break;
    // AD_VIDEO lands here, so its click is still logged, but without an AdType parameter.
    default: break;
    }
    Analytics::LogEvent(e);
}
