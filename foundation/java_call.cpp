#include "foundation/java_call.h"

#include "foundation/text_encoding.h"
#include "platform/host/log.h"

const char* const JavaCall::kClassName = "com/quillwerk/adservice/AdController";

JavaCall::JavaCall(const char* method, const char* signature) : count(0) {
    found = host::GetStaticMethodInfo(info, kClassName, method, signature);
}

JavaCall::~JavaCall() {
    for (int i = 0; i < count; ++i)
        if (args[i].type == host::JAVA_STRING) host::DeleteLocalRef(args[i].s);
    host::DeleteLocalRef(info.classRef);
}

void JavaCall::Add(const host::JavaValue& value) {
    if (count == kMaxArgs) {
        // No method of the class takes more; a string made here would leak.
        host::Log("java", "too many arguments for a Java call");
        if (value.type == host::JAVA_STRING) host::DeleteLocalRef(value.s);
        return;
    }
    args[count++] = value;
}

JavaCall& JavaCall::Int(int value) {
    if (found) Add(host::JavaValue::Int(value));
    return *this;
}

JavaCall& JavaCall::Bool(bool value) {
    if (found) Add(host::JavaValue::Bool(value));
    return *this;
}

JavaCall& JavaCall::Text(const char* utf8) {
    if (found) Add(host::JavaValue::String(host::NewJavaString(utf8 ? utf8 : "")));
    return *this;
}

JavaCall& JavaCall::Text(const CString<wchar_t>& wide) {
    if (!found) return *this;
    CString<char> utf8;
    ConvertWtoUTF8(wide, utf8);
    return Text(utf8.c_str());
}

host::JavaValue JavaCall::Call() {
    if (!found) return host::JavaValue::Void();
    return host::CallStaticMethod(info, args, count);
}

void JavaCall::CallVoid() { Call(); }

bool JavaCall::CallBool() {
    host::JavaValue result = Call();
    return result.type == host::JAVA_BOOLEAN && result.z;
}

int JavaCall::CallInt() {
    host::JavaValue result = Call();
    return result.type == host::JAVA_INT ? result.i : 0;
}

void JavaCall::CallText(CString<char>& out) {
    out.Clear();
    host::JavaValue result = Call();
    if (result.type != host::JAVA_STRING) return;
    out = host::JavaStringUTF8(result.s);
    host::DeleteLocalRef(result.s);
}

void JavaCall::CallText(CString<wchar_t>& out) {
    out.Clear();
    host::JavaValue result = Call();
    if (result.type != host::JAVA_STRING) return;
    ConvertUTF8toW(host::JavaStringUTF8(result.s), out);
    host::DeleteLocalRef(result.s);
}
