// NoxApp: the application services of the phone (vibration, photos, links,
// mail, persistent key-value data), each one call of the Java class
// (foundation/java_call.h). Frame thread only. When the Java side lacks a
// method the service does nothing and answers false.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/cstring.h"

class NoxApp {
public:
    // Receiver of URLDownload, which this platform does not offer.
    class DownloadCallback {
    public:
        virtual ~DownloadCallback() {}
        virtual void DownloadProgress(int64_t done, int64_t total) = 0;
        virtual void DownloadComplete(const void* data, int64_t size) = 0;
        virtual void DownloadFailed() = 0;
    };

    // 100 ms.
    static void Vibrate();
    // Asks for a photo from the camera (or the library) to be written as a JPEG
    // at path. The answer comes later as the native GameCallback(2, 1) when a
    // new photo is there (shell/nox_bridge.h).
    static void GetUserImage(const CString<char>& path, bool camera);
    // True when the link was handed to a browser.
    static bool OpenURL(const CString<char>& url);
    static bool MailTo(const CString<char>& to, const CString<char>& subject, const CString<char>& body);

    // Bytes kept under a key by the Java side, as upper-case hexadecimal text.
    // Saving empty data is refused (false, no call). Loading empties data and
    // fills it with exactly the stored bytes; false when nothing is stored.
    static bool SavePersistentData(const char* key, const Nox::Array<unsigned char>& data);
    static bool LoadPersistentData(const char* key, Nox::Array<unsigned char>& data);

    // Not offered on this platform: they do nothing.
    static void ShowMessage(const CString<wchar_t>& title, const CString<wchar_t>& text);
    static void ShowMessage(const char* title, const char* text);
    static void PlaySystemSound(int sound);
    static void EnableAccelerometer(bool on);
    static void URLDownload(const CString<char>& url, DownloadCallback* callback);
};
