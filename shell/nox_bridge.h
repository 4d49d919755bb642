// The Java side's calls into the game: the three native methods of the Java
// class, and the queue that brings them onto the frame thread.
//
// The Java side may call a native on a thread of its own. A native that comes
// on the frame thread runs at once; one from any other thread is queued and
// runs at the start of the next frame, before the scene director's update,
// from the host loop's frame drain. Until Install names the frame thread
// every native is queued.
//
//   GameCallback(type, value)   0 NoxGame::Disable, 1 NoxGame::Enable, 2 the
//                               photo answer to the user-image handler
//                               (NoxGame::UserImage); other types: nothing
//   SocialCallback(kind, code)  kind 0..5: to the social handler (the pending
//                               completion of that request kind); else nothing
//   AdCallback(unused, adType)  qelAds::AdClicked(adType)
#pragma once

#include <cstdint>

namespace host {
class Director;
}

namespace NoxBridge {

// Frame thread, once the host's director runs: this thread becomes the frame
// thread, the natives are registered with the host's Java bridge and the
// queue is drained at the start of each of the director's frames. A second
// Install moves to the new director.
void Install(host::Director* director);
// Removes the drain and the natives; queued calls are dropped.
void Uninstall();

// Runs the queued natives in arrival order (the frame drain calls it).
void RunQueued();
int GetQueuedCount();

// Where the natives lead; a null handler drops the call. The photo answer goes
// to NoxGame::UserImage unless replaced; the social bridge sets its answer to
// a request (nothing until then).
typedef void (*UserImageHandler)(int value);
typedef void (*SocialHandler)(int kind, int result);
void SetUserImageHandler(UserImageHandler handler);
void SetSocialHandler(SocialHandler handler);

}  // namespace NoxBridge

// The exported natives, named as the Java native interface requires. env and
// clazz are not read.
extern "C" {
void Java_com_quillwerk_adservice_AdController_GameCallback(void* env, void* clazz, int32_t type, int32_t value);
void Java_com_quillwerk_adservice_AdController_SocialCallback(void* env, void* clazz, int32_t kind, int32_t result);
void Java_com_quillwerk_adservice_AdController_AdCallback(void* env, void* clazz, int32_t unused, int32_t adType);
}
