/*
 * Passes application services to static Java methods by name and signature, with the arguments
 * chained in the order the signature lists them. Persistent bytes travel as hexadecimal text,
 * since the Java methods take and return strings; the services at the end have empty bodies.
 */
#include "shell/nox_app.h"

#include "foundation/hex.h"
#include "foundation/java_call.h"

void NoxApp::Vibrate() { JavaCall("Vibrate", "(I)V").Int(100).CallVoid(); }

void NoxApp::GetUserImage(const CString<char>& path, bool camera) {
    const char* method = camera ? "GetPhotoImage" : "GetLibraryImage";
    JavaCall(method, "(Ljava/lang/String;)V").Text(path).CallVoid();
}

bool NoxApp::OpenURL(const CString<char>& url) {
    return JavaCall("OpenURL", "(Ljava/lang/String;)Z").Text(url).CallBool();
}

bool NoxApp::MailTo(const CString<char>& to, const CString<char>& subject, const CString<char>& body) {
    JavaCall call("MailTo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z");
    return call.Text(to).Text(subject).Text(body).CallBool();
}

bool NoxApp::SavePersistentData(const char* key, const Nox::Array<unsigned char>& data) {
    if (data.Count() == 0) return false;
    JavaCall call("SavePersistentData", "(Ljava/lang/String;Ljava/lang/String;)Z");
    // Checked before the conversion, so a missing Java method costs no hexadecimal text.
    if (!call.IsFound()) return false;
    // Two digits for each byte: 3 bytes need 6 characters.
    CString<char> hex(data.Count() * 2, 0);
    DataToHex(data.data, data.Count(), hex.GetBuffer());
    return call.Text(key).Text(hex).CallBool();
}

bool NoxApp::LoadPersistentData(const char* key, Nox::Array<unsigned char>& data) {
    // Emptied first, so a failed load leaves no old bytes behind.
    data.RemoveAll();
    CString<char> hex;
    JavaCall("LoadPersistentData", "(Ljava/lang/String;)Ljava/lang/String;").Text(key).CallText(hex);
    if (hex.IsEmpty()) return false;
    data.Push(0, hex.GetLength() / 2);
    int n = HexToData(hex.c_str(), data.data);
    // The array was sized for half the text length; the tail that HexToData did not fill is cut
    // off. If 6 characters yield only 2 bytes, one of the 3 is removed.
    data.Pop(data.Count() - n);
    return true;
}

void NoxApp::ShowMessage(const CString<wchar_t>&, const CString<wchar_t>&) {}

void NoxApp::ShowMessage(const char*, const char*) {}

void NoxApp::PlaySystemSound(int) {}

void NoxApp::EnableAccelerometer(bool) {}

void NoxApp::URLDownload(const CString<char>&, DownloadCallback*) {}
