/*
 * Sends sign-in and share requests to Java and matches each answer to its completion by request
 * kind. Login and the general Share first check that the Java method exists, then Begin records
 * the completion in callbacks, and only then does the call go out; HandleResponse later finds the
 * same slot and runs it. The text forms of Share, Invite and Request just fill a ShareInfo and
 * pass it on.
 */
#include "shell/social.h"

#include <chrono>

#include "foundation/java_call.h"
#include "foundation/text_encoding.h"
#include "shell/nox_app.h"
#include "shell/nox_bridge.h"

// Static storage starts zeroed, so no kind is waiting before the first Begin. Slots 2 and 3 have
// no named kind.
Social::Pending Social::callbacks[Social::REQUEST_KINDS];
const double Social::kPendingTimeout = 30.0;

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Social::Clock gClock = SteadySeconds;

CString<char> Utf8(const CString<wchar_t>& wide) {
    CString<char> out;
    ConvertWtoUTF8(wide, out);
    return out;
}

}  // namespace

// Begin stamps since with the clock set at that moment, so switching while a request waits
// compares times from two clocks.
void Social::SetClock(Clock clock) { gClock = clock ? clock : SteadySeconds; }

void Social::Cancel(int kind) {
    callbacks[kind].waiting = false;
    callbacks[kind].completion = nullptr;
}

void Social::Reset() {
    for (int kind = 0; kind < REQUEST_KINDS; ++kind) Cancel(kind);
}

// A request made at 100 s is pending at 129.9 s and no longer at 130 s, though waiting itself
// stays set.
bool Social::IsPending(int kind) {
    if (kind < 0 || kind >= REQUEST_KINDS || !callbacks[kind].waiting) return false;
    return gClock() - callbacks[kind].since < kPendingTimeout;
}

// Stores the completion under its kind unless one is pending; a request
// unanswered past the timeout is forgotten first.
bool Social::Begin(int kind, const Completion& completion) {
    if (kind < 0 || kind >= REQUEST_KINDS || IsPending(kind)) return false;
    NoxBridge::SetSocialHandler(&Social::HandleResponse);
    Pending& p = callbacks[kind];
    p.waiting = true;
    p.since = gClock();
    p.completion = completion;
    return true;
}

void Social::HandleResponse(int kind, int code) {
    // Tests waiting, not IsPending: an answer after 40 s still runs its completion if no newer
    // request took the slot.
    if (kind < 0 || kind >= REQUEST_KINDS || !callbacks[kind].waiting) return;
    // Cleared before it runs: the completion may make the next request.
    Completion completion = callbacks[kind].completion;
    Cancel(kind);
    if (completion) completion(code);
}

bool Social::Login(Network network, const Completion& completion) {
    JavaCall call("SocialLogin", "(I)V");
    if (!call.IsFound() || !Begin(REQUEST_LOGIN, completion)) return false;
    call.Int(network).CallVoid();
    return true;
}

bool Social::IsAuthenticated(Network network) {
    return JavaCall("IsSocialAuthenticated", "(I)Z").Int(network).CallBool();
}

// Network 1 is asked only when network 0 answers false.
bool Social::IsAuthenticated() { return IsAuthenticated(0) || IsAuthenticated(1); }

bool Social::Share(Network network, int kind, const ShareInfo& info, const Completion& completion) {
    if (IsPending(kind)) return false;
    JavaCall call("SocialShare", "(IILjava/lang/String;)V");
    CString<char> json;
    // Begin comes last, because a missing method or invalid UTF-8 must not leave the kind waiting
    // for an answer that cannot come.
    if (!call.IsFound() || !BuildRequestJSON(info, json) || !Begin(kind, completion)) return false;
    call.Int(network).Int(kind).Text(json).CallVoid();
    return true;
}

bool Social::Share(Network network, const CString<wchar_t>& text, const CString<char>& imagePath,
                   const CString<char>& url, const Completion& completion) {
    ShareInfo info;
    info.desc = Utf8(text);
    info.imagePath = imagePath;
    info.url = url;
    return Share(network, REQUEST_SHARE, info, completion);
}

bool Social::Invite(Network network, const CString<wchar_t>& text, const CString<char>& imagePath,
                    const CString<char>& url, const Completion& completion) {
    ShareInfo info;
    info.invite = Utf8(text);
    info.imagePath = imagePath;
    info.url = url;
    return Share(network, REQUEST_INVITE, info, completion);
}

bool Social::Request(Network network, const CString<wchar_t>& request, const CString<wchar_t>& objectId,
                     const CString<char>& url, const Completion& completion) {
    ShareInfo info;
    info.request = Utf8(request);
    info.objectId = Utf8(objectId);
    info.url = url;
    return Share(network, REQUEST_REQUEST, info, completion);
}

void Social::Review(const CString<char>& url) { NoxApp::OpenURL(url); }
