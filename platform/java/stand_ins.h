// Our desktop stand-in for the game's Java class. There is no virtual
// machine: each static method the game calls is a C++ function registered in
// the host's Java bridge (platform/host/java_bridge.h), and the stand-ins
// answer the game through its registered natives, as the Java side would.
// The game reaches all of this only through the bridge.
//
// What a player gets on the desktop:
//   photos      the picture of --photo FILE / BRICKFALL_PHOTO, re-encoded as
//               a JPEG of at most 1024x1024 at the game's path, then the
//               native GameCallback(2, 1) from a worker thread; nothing
//               without a picture
//   links       http and https only, handed to xdg-open when a display
//               exists, else logged; mail: logged, false
//   persistent  key-value data in "persistent.txt" in the writable folder
//   network     never available; notifications and vibration: logged
//   analytics   one JSON line per event in "analytics.jsonl" (analytics_log.h)
//   ads         a scriptable placement state machine (ad_stand_in.h)
//   social      requests kept in "shares/", answered with success on the
//               next frame (social_stand_in.h)
#pragma once

#include <functional>
#include <string>

namespace java {

// Registers every stand-in (replacing what is registered under the same
// names) and takes the photo file from BRICKFALL_PHOTO when it is set.
void RegisterStandIns();
// Removes them all; waits for a photo in progress.
void UnregisterStandIns();

// The picture handed over when the game asks for a photo; empty: none.
void SetPhotoFile(const std::string& path);
// Blocks until the photo work asked for so far has finished.
void WaitForPhotoWork();

// How a link is opened (tests record instead). Default: xdg-open through
// posix_spawnp with an argument vector when a display exists, else a log line
// and false.
typedef std::function<bool(const std::string& url)> UrlLauncher;
void SetUrlLauncher(UrlLauncher launcher);
// Whether the stand-in accepts the link: http:// or https:// (any case) with
// no control characters or spaces.
bool IsOpenableUrl(const std::string& url);

// The photo conversion itself: decodes a PNG or JPEG, refuses one over 4096
// pixels a side, scales it to fit 1024x1024 and writes it as a JPEG at target.
bool ConvertPhoto(const std::string& source, const std::string& target);

}  // namespace java
