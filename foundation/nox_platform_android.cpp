// The phone part of NoxPlatform: what the Java class answers.
#include "foundation/java_call.h"
#include "foundation/nox_platform.h"

bool NoxPlatform::IsNetworkAvailable() { return JavaCall("IsNetworkAvailable", "()Z").CallBool(); }

void NoxPlatform::PushNotification(const CString<wchar_t>&, const CString<wchar_t>& title,
                                   const CString<wchar_t>& text, uint32_t delay) {
    JavaCall call("PushNotification", "(ILjava/lang/String;Ljava/lang/String;I)V");
    call.Int(1).Text(title).Text(text).Int(static_cast<int>(delay)).CallVoid();
}

float NoxPlatform::GetSoundVolume() { return 1.0f; }

bool NoxPlatform::GetPushNotificationAllowed() { return true; }

void NoxPlatform::NotificationReceived(bool) {}

void NoxPlatform::RequestPushNotification() {}

void NoxPlatform::CancelNotification(const CString<wchar_t>&) {}
