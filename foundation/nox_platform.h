// NoxPlatform: the operating-system services of the framework, as static
// functions: wall-clock time, random words, sleeping, functions to run at
// termination, a debug log, and directory queries this platform leaves
// unsupported. The termination list and the debug log have no lock: use them
// from the frame thread only.
#pragma once

#include <cstdint>

#include "foundation/cstring.h"

class NoxPlatform {
public:
    typedef void (*TerminationFunction)();

    static void Initialize(int argc, char** argv);

    // Runs fn at Terminate. Terminate calls the functions last registered
    // first, then forgets them all, so a second Terminate calls nothing.
    static void RegisterTermination(TerminationFunction fn);
    static void Terminate();

    // Blocks the calling thread for ms milliseconds.
    static void Sleep(uint32_t ms);

    // The system clock in whole seconds since 1970-01-01 00:00 UTC.
    static uint32_t GetEpochTime();
    // Tests: GetEpochTime answers from clock instead; null restores the system clock.
    static void SetEpochClock(uint32_t (*clock)());
    // The same rounding, for a time in microseconds since 1970.
    static uint32_t EpochTimeFromMicroseconds(int64_t microseconds);

    // One word from the host's shared Mersenne twister.
    static uint32_t GetRandom();

    // Prints text as one line on stdout and appends it, without a line end, to
    // the in-memory debug log. GetDebugLog's characters stay valid until the
    // log changes; ClearDebugLog keeps the storage, so clearing every frame
    // costs nothing.
    static void DebugOutput(const char* text);
    static const char* GetDebugLog();
    static void ClearDebugLog();

    // Directory queries: not supported here.
    static int GetCurrentDirectory(char* buffer, int size);  // 0, writes nothing
    static bool SetCurrentDirectory(const char* path);       // true, changes nothing
    static void SetProcessDirectory(const char* path);       // nothing
    static const char* GetProcessDirectory();                 // null
    static uint32_t GetCapabilities();                        // 0

    // --- services of the phone, through the Java class (foundation/java_call.h);
    // frame thread only. A missing Java method answers false and does nothing.
    static bool IsNetworkAvailable();
    // Sends title and text as UTF-8 with the delay in seconds; the id is not sent.
    static void PushNotification(const CString<wchar_t>& id, const CString<wchar_t>& title,
                                 const CString<wchar_t>& text, uint32_t delay);
    static float GetSoundVolume();             // 1
    static bool GetPushNotificationAllowed();  // true
    static void NotificationReceived(bool active);           // nothing
    static void RequestPushNotification();                   // nothing
    static void CancelNotification(const CString<wchar_t>& id);  // nothing
};
