// A stand-in application until the game's shell exists: a spinning triangle
// that follows the last touch, on a frame with a white mark in its top-left
// corner (so pictures show which way is up).
#pragma once

namespace placeholder {

// The application-init hook: creates the application object.
void StartHook();
// Deletes it; run while the GL context is still current.
void ShutdownHook();

}  // namespace placeholder
