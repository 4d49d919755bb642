// Shared by the stand-ins: registration under the game's Java class, and
// small readers for the arguments and results.
#pragma once

#include <string>

#include "platform/host/java_bridge.h"

namespace java {

extern const char kClassName[];  // "com/quillwerk/adservice/AdController"

// Registers fn under the class and remembers it for UnregisterAll.
void Register(const char* name, const char* signature, host::JavaStaticFunction fn);
void UnregisterAll();

inline std::string Arg(const host::JavaValue* args, int i) { return host::JavaStringToUTF8(args[i].s); }
inline host::JavaValue StringResult(const std::string& text) {
    return host::JavaValue::String(host::NewJavaString(text.c_str()));
}

// Calls a native of the game's class with two ints, as the Java side does.
bool CallNative(const char* name, int a, int b);

// Per-part registration, called by RegisterStandIns.
void RegisterAppServices();
void RegisterPhoto();
void RegisterAnalyticsLog();
void RegisterAdService();
void StopPhotoWork();

}  // namespace java
