// The Java bridge: static "Java" methods looked up by class, name and
// signature, as the game calls its Java class on a phone.
//
// There is no virtual machine here. A method is a C++ function registered
// under its three strings (the desktop stand-ins, or recording fakes in tests);
// looking up anything unregistered fails, and the caller then does nothing.
//
// A call site does what it would do against a real bridge:
//   JavaMethodInfo method;
//   if (!GetStaticMethodInfo(method, "com/x/Y", "OpenURL", "(Ljava/lang/String;)Z")) return false;
//   JavaString* url = NewJavaString(text);
//   JavaValue args[] = {JavaValue::String(url)};
//   bool opened = CallStaticMethod(method, args, 1).z;
//   DeleteLocalRef(url);
//   DeleteLocalRef(method.classRef);
// A string result is read with JavaStringUTF8 and then deleted the same way.
// LiveLocalRefs counts what is not deleted yet, so tests catch leaks.
//
// Signatures use the JVM notation; the types a method may take or return are
// I (int), Z (boolean), Ljava/lang/String; and, as result only, V (void).
// Registration and lookup are locked; the registered function runs outside the
// lock and may itself use the bridge. Deleted strings and class references are
// kept for the next call, so a call made every frame allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace host {

struct JavaString;  // a Java string: UTF-8 text, a local reference
struct JavaClass;   // a class reference returned by a lookup, a local reference

enum JavaType : char {
    JAVA_VOID = 'V',
    JAVA_INT = 'I',
    JAVA_BOOLEAN = 'Z',
    JAVA_STRING = 'L',
};

struct JavaValue {
    JavaType type;
    int32_t i;       // JAVA_INT
    bool z;          // JAVA_BOOLEAN
    JavaString* s;   // JAVA_STRING (may be null)

    static JavaValue Void() { return JavaValue{JAVA_VOID, 0, false, nullptr}; }
    static JavaValue Int(int32_t value) { return JavaValue{JAVA_INT, value, false, nullptr}; }
    static JavaValue Bool(bool value) { return JavaValue{JAVA_BOOLEAN, 0, value, nullptr}; }
    static JavaValue String(JavaString* value) { return JavaValue{JAVA_STRING, 0, false, value}; }
};

// The function behind a method: args holds count values whose types match
// the signature. A string result must be a new string (NewJavaString); the
// caller owns and deletes it.
typedef std::function<JavaValue(const JavaValue* args, int count)> JavaStaticFunction;

// Registers fn as the static method name of class className (e.g.
// "com/quillwerk/adservice/AdController") with the given signature, replacing
// an earlier registration of the same three strings. False, and nothing
// registered, for an empty name or function, or a signature outside the
// supported types.
bool RegisterJavaStaticMethod(const char* className, const char* name, const char* signature,
                              JavaStaticFunction fn);
bool UnregisterJavaStaticMethod(const char* className, const char* name, const char* signature);
void ClearJavaStaticMethods();

// What a lookup hands back: the class reference (a local reference the caller
// deletes) and the method's id.
struct JavaMethodInfo {
    JavaClass* classRef;
    int32_t methodID;
};

// Looks a static method up by its three strings (exact match). True and info
// filled when it is registered; false, info cleared and nothing to delete
// otherwise.
bool GetStaticMethodInfo(JavaMethodInfo& info, const char* className, const char* name,
                         const char* signature);

// Calls the method. The arguments are checked against the signature: a wrong
// count or type, or a method unregistered since the lookup, logs a line and
// returns the zero value of the signature's result type without calling. A
// result of the wrong type is dropped the same way.
JavaValue CallStaticMethod(const JavaMethodInfo& info, const JavaValue* args, int count);

// Java strings. NewJavaString copies UTF-8 text (null gives null);
// JavaStringUTF8 reads it back ("" for null; valid until the string is
// deleted); JavaStringToUTF8 copies it.
JavaString* NewJavaString(const char* utf8);
const char* JavaStringUTF8(const JavaString* string);
std::string JavaStringToUTF8(const JavaString* string);

// Ends a local reference; null is allowed.
void DeleteLocalRef(JavaString* string);
void DeleteLocalRef(JavaClass* classRef);

// Local references (strings and class references) made and not yet deleted.
int LiveLocalRefs();

// --- native methods: the Java side calling back into the game ------------------
//
// A phone's virtual machine finds a class's native methods by their exported
// names. Here the game registers its natives under class, name and signature
// (as JNI's RegisterNatives does) and the Java stand-ins call them, from any
// thread, as Java code would. A native's signature returns V.
typedef std::function<void(const JavaValue* args, int count)> JavaNativeFunction;

// Replaces an earlier registration of the same three strings. False, and
// nothing registered, for an empty name or function or an unsupported or
// non-void signature.
bool RegisterJavaNativeMethod(const char* className, const char* name, const char* signature,
                              JavaNativeFunction fn);
bool UnregisterJavaNativeMethod(const char* className, const char* name, const char* signature);
void ClearJavaNativeMethods();

// Runs the native on the calling thread. False, and nothing run, when none is
// registered under the three strings or the arguments do not match its
// signature. The native runs outside the registry's lock.
bool CallJavaNativeMethod(const char* className, const char* name, const char* signature,
                          const JavaValue* args, int count);

}  // namespace host
