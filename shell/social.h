// Social: the bridge to the social networks of the Java side. Sign-in,
// sign-in state, sharing a picture or link, invitations and requests; each
// request goes out as a JSON text and is answered later, on the frame thread,
// through the native SocialCallback with a response code.
//
// One request of each kind may be pending at a time: while one waits for its
// answer, later requests of that kind are dropped (their completions never
// run). A request left unanswered for 30 s no longer counts as pending; its
// completion is dropped when the next request of that kind goes out.
//
// Frame thread only.
#pragma once

#include <functional>

#include "foundation/cstring.h"

class Social {
public:
    // The network selector passed to Java: 0 and 1 are the networks
    // IsAuthenticated() asks about; shared results go to 3.
    typedef int Network;
    // What the Java side answers.
    typedef int ResponseCode;
    enum { RESPONSE_SUCCESS = 0, RESPONSE_CANCELLED = 1, RESPONSE_FAILED = 2 };

    // Request kinds, also the index of the pending completion.
    enum RequestKind {
        REQUEST_LOGIN = 0,
        REQUEST_SHARE = 1,
        REQUEST_INVITE = 4,
        REQUEST_REQUEST = 5,
        REQUEST_KINDS = 6,
    };

    // Runs once with the answer. May be empty: the request still waits for
    // its answer.
    typedef std::function<void(ResponseCode)> Completion;

    struct ShareInfo {
        CString<char> title;
        CString<char> desc;
        CString<char> url;
        CString<char> imagePath;
        CString<char> invite;
        CString<char> request;
        CString<char> objectId;
    };

    // Each returns true when the request went to Java: false when one of the
    // kind is pending, the Java method is missing or the request cannot be
    // written.
    static bool Login(Network network, const Completion& completion);
    static bool Share(Network network, int kind, const ShareInfo& info, const Completion& completion);
    // Kind 1 with desc, imagePath and url.
    static bool Share(Network network, const CString<wchar_t>& text, const CString<char>& imagePath,
                      const CString<char>& url, const Completion& completion);
    // Kind 4 with invite, imagePath and url.
    static bool Invite(Network network, const CString<wchar_t>& text, const CString<char>& imagePath,
                       const CString<char>& url, const Completion& completion);
    // Kind 5 with request, objectId and url.
    static bool Request(Network network, const CString<wchar_t>& request, const CString<wchar_t>& objectId,
                        const CString<char>& url, const Completion& completion);

    static bool IsAuthenticated(Network network);
    // Network 0 or network 1.
    static bool IsAuthenticated();

    static void Like(const CString<char>& url) { (void)url; }
    // Opens the link (NoxApp::OpenURL).
    static void Review(const CString<char>& url);

    // The request text: one compact object with the seven members as strings,
    // in the order title, desc, url, imagePath, invite, request, objectId.
    // Everything beyond ASCII is written as \u escapes, so the text survives
    // any Java string conversion. False, with json empty, when a member is not
    // valid UTF-8.
    static bool BuildRequestJSON(const ShareInfo& info, CString<char>& json);

    // The Java side's answer (the native SocialCallback, on the frame thread):
    // the completion pending under kind runs with code and is cleared. A kind
    // with nothing pending, or outside 0..5, does nothing.
    static void HandleResponse(int kind, int code);
    static bool IsPending(int kind);

    // Seconds an unanswered request counts as pending.
    static const double kPendingTimeout;
    // The clock of that timeout, in seconds; null goes back to the monotonic
    // clock. For tests.
    typedef double (*Clock)();
    static void SetClock(Clock clock);
    // Forgets every pending request without running its completion.
    static void Reset();

private:
    struct Pending {
        bool waiting;
        double since;
        Completion completion;
    };
    static bool Begin(int kind, const Completion& completion);
    static void Cancel(int kind);

    static Pending callbacks[REQUEST_KINDS];
};
