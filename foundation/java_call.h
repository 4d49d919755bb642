// JavaCall: one call of a static method of the game's Java class, in the
// pattern every platform wrapper follows:
//
//   JavaCall call("OpenURL", "(Ljava/lang/String;)Z");
//   return call.Text(url).CallBool();
//
// The method is looked up by name and signature at construction. When the
// lookup fails the arguments are ignored, nothing is called and every Call
// answers false, 0 or empty text. Text arguments become Java strings of UTF-8
// text (wide text is encoded as UTF-8); the destructor deletes every local
// reference the call made. Frame thread only, like the game's Java calls.
#pragma once

#include "foundation/cstring.h"
#include "platform/host/java_bridge.h"

class JavaCall {
public:
    // The Java class of the application: "com/quillwerk/adservice/AdController".
    static const char* const kClassName;
    enum { kMaxArgs = 4 };

    JavaCall(const char* method, const char* signature);
    ~JavaCall();

    bool IsFound() const { return found; }

    // Arguments, in the signature's order. A null text passes as "".
    JavaCall& Int(int value);
    JavaCall& Bool(bool value);
    JavaCall& Text(const char* utf8);
    JavaCall& Text(const CString<char>& utf8) { return Text(utf8.c_str()); }
    JavaCall& Text(const CString<wchar_t>& wide);

    void CallVoid();
    bool CallBool();
    int CallInt();
    // A string answer, read as UTF-8. out is emptied first.
    void CallText(CString<char>& out);
    void CallText(CString<wchar_t>& out);

    JavaCall(const JavaCall&) = delete;
    JavaCall& operator=(const JavaCall&) = delete;

private:
    void Add(const host::JavaValue& value);
    host::JavaValue Call();

    host::JavaMethodInfo info;
    host::JavaValue args[kMaxArgs];
    int count;
    bool found;
};
