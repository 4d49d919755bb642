/*
 * Routes native calls from Java to the game's handlers on one chosen thread. The registered
 * lambdas and the exported functions both end in Deliver, which runs the call at once on the frame
 * thread and otherwise queues it for RunQueued. Install names the calling thread as the frame
 * thread, registers the natives and hooks RunQueued into the director; Uninstall undoes this and
 * empties the queue. Only the queue is locked: the handlers, the director and the drain flag have
 * no lock and belong to the frame thread.
 */
#include "shell/nox_bridge.h"

#include <pthread.h>

#include <atomic>

#include "foundation/array.h"
#include "foundation/critical_section.h"
#include "foundation/java_call.h"
#include "platform/host/director.h"
#include "platform/host/java_bridge.h"
#include "shell/ads.h"
#include "shell/app_shell.h"

namespace {

enum NativeKind { NATIVE_GAME, NATIVE_SOCIAL, NATIVE_AD };

struct NativeCall {
    int kind;
    int a;
    int b;
};

const char kNativeSignature[] = "(II)V";
// Same order as NativeKind: RegisterNatives uses the kind as the index here.
const char* const kNativeNames[] = {"GameCallback", "SocialCallback", "AdCallback"};
const int kSocialKinds = 6;

std::atomic<bool> gHaveFrameThread(false);
pthread_t gFrameThread;
host::Director* gDirector = nullptr;
int gDrainId = 0;

// Calls from other threads wait here; the drain copies them out under the
// lock and runs them outside it, so a native may arrive while others run.
CriticalSection gQueueLock;
Nox::Array<NativeCall> gQueued;
Nox::Array<NativeCall> gRunning;
bool gDraining = false;

NoxBridge::UserImageHandler gUserImage = NoxGame::UserImage;
NoxBridge::SocialHandler gSocial = nullptr;

bool OnFrameThread() {
    // The acquire pairs with the release in Install: a thread that sees the flag set also sees the
    // thread id written before it.
    return gHaveFrameThread.load(std::memory_order_acquire) && pthread_equal(pthread_self(), gFrameThread);
}

void Run(const NativeCall& call) {
    switch (call.kind) {
    case NATIVE_GAME:
        if (call.a == 0) NoxGame::Disable();
        else if (call.a == 1) NoxGame::Enable();
        else if (call.a == 2 && gUserImage) gUserImage(call.b);
        break;
    case NATIVE_SOCIAL:
        if (call.a >= 0 && call.a < kSocialKinds && gSocial) gSocial(call.a, call.b);
        break;
    // The ad type travels in b; a is not used for this kind.
    case NATIVE_AD: qelAds::AdClicked(static_cast<qelAds::AdType>(call.b)); break;
    }
}

void Deliver(int kind, int a, int b) {
    NativeCall call = {kind, a, b};
    if (OnFrameThread()) {
        // Runs without looking at the queue, so it can overtake calls from other threads that
        // still wait there.
        Run(call);
        return;
    }
    CriticalSection::BlockLock hold(gQueueLock);
    gQueued.Push(call);
}

void RegisterNatives() {
    for (int kind = 0; kind < 3; ++kind) {
        host::RegisterJavaNativeMethod(JavaCall::kClassName, kNativeNames[kind], kNativeSignature,
                                       [kind](const host::JavaValue* args, int) {
                                           Deliver(kind, args[0].i, args[1].i);
                                       });
    }
}

void UnregisterNatives() {
    for (const char* name : kNativeNames)
        host::UnregisterJavaNativeMethod(JavaCall::kClassName, name, kNativeSignature);
}

}  // namespace

namespace {

void Detach() {
    // The natives go first, so the Java bridge no longer leads here while the rest is taken down.
    UnregisterNatives();
    // The director may be gone already; then its drains went with it.
    if (gDirector && host::Director::Get() == gDirector) gDirector->RemoveFrameDrain(gDrainId);
    gDirector = nullptr;
    gDrainId = 0;
    gHaveFrameThread.store(false, std::memory_order_release);
}

}  // namespace

void NoxBridge::Install(host::Director* director) {
    Detach();  // what came before this keeps waiting in the queue
    // The id must be written before the flag is set, because OnFrameThread reads it as soon as the
    // flag is true.
    gFrameThread = pthread_self();
    gHaveFrameThread.store(true, std::memory_order_release);
    RegisterNatives();
    // With a null director nothing drains the queue by itself; RunQueued must then be called
    // directly.
    if (director) {
        gDirector = director;
        gDrainId = director->AddFrameDrain(&NoxBridge::RunQueued);
    }
}

void NoxBridge::Uninstall() {
    Detach();
    CriticalSection::BlockLock hold(gQueueLock);
    gQueued.RemoveAll();
}

void NoxBridge::RunQueued() {
    if (gDraining) return;  // a native that drains again runs nothing twice
    {
        CriticalSection::BlockLock hold(gQueueLock);
        // Returning here leaves gDraining false, as it is set only once there is work.
        if (gQueued.Count() == 0) return;
        gRunning.RemoveAll();
        gRunning.Push(gQueued);
        gQueued.RemoveAll();
    }
    gDraining = true;
    // The lock is free by now, so a handler may take its time without blocking threads that
    // deliver. Calls queued meanwhile go to gQueued and wait for the next drain.
    for (int i = 0; i < gRunning.Count(); ++i) Run(gRunning[i]);
    gRunning.RemoveAll();
    gDraining = false;
}

int NoxBridge::GetQueuedCount() {
    CriticalSection::BlockLock hold(gQueueLock);
    return gQueued.Count();
}

void NoxBridge::SetUserImageHandler(UserImageHandler handler) { gUserImage = handler; }

void NoxBridge::SetSocialHandler(SocialHandler handler) { gSocial = handler; }

void Java_com_quillwerk_adservice_AdController_GameCallback(void*, void*, int32_t type, int32_t value) {
    Deliver(NATIVE_GAME, type, value);
}

void Java_com_quillwerk_adservice_AdController_SocialCallback(void*, void*, int32_t kind, int32_t result) {
    Deliver(NATIVE_SOCIAL, kind, result);
}

void Java_com_quillwerk_adservice_AdController_AdCallback(void*, void*, int32_t, int32_t adType) {
    Deliver(NATIVE_AD, 0, adType);
}
