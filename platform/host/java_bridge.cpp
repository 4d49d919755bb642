/*
 * Stands in for the JNI calls between native code and Java with tables of registered functions.
 * Static methods are looked up by class, name and signature to get an id, then called by that id;
 * native methods are called by the three strings directly. Both kinds check arguments against the
 * parsed signature before the function runs. One registry lock guards the tables and is released
 * before a function is called. Strings and class references come from pools and go back through
 * DeleteLocalRef.
 */
#include "platform/host/java_bridge.h"

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/host/log.h"

namespace host {

struct JavaString {
    std::string text;
};

struct JavaClass {
    std::string name;
};

namespace {

// Argument types in call order, none of them void. "(ILjava/lang/String;)Z" gives an int and a
// string as args and a boolean result.
struct Signature {
    std::vector<JavaType> args;
    JavaType result;
};

// Shared ownership lets a running call keep its method alive while another thread unregisters or
// replaces it.
struct Method {
    int32_t id;
    std::string label;  // for log lines: "class.name signature"
    Signature signature;
    JavaStaticFunction fn;
};

// Class name, method name and signature, in that order; overloads differ in the last and are
// separate entries.
typedef std::tuple<std::string, std::string, std::string> MethodKey;

// The three strings of a lookup as the caller has them: found without
// building a key, so a lookup allocates nothing.
struct KeyView {
    const char* className;
    const char* name;
    const char* signature;
};

// Must order exactly as MethodKey's own operator< does, first by class, then name, then signature.
// A different order would make lookups miss entries in the sorted map.
int Compare(const char* a, const char* b, const char* c, const char* x, const char* y, const char* z) {
    int d = std::strcmp(a, x);
    if (d == 0) d = std::strcmp(b, y);
    if (d == 0) d = std::strcmp(c, z);
    return d;
}

// is_transparent lets the map's find accept a KeyView; the two mixed overloads compare it from
// either side.
struct KeyLess {
    using is_transparent = void;
    bool operator()(const MethodKey& a, const MethodKey& b) const { return a < b; }
    bool operator()(const MethodKey& a, const KeyView& b) const {
        return Compare(std::get<0>(a).c_str(), std::get<1>(a).c_str(), std::get<2>(a).c_str(), b.className, b.name,
                       b.signature) < 0;
    }
    bool operator()(const KeyView& a, const MethodKey& b) const {
        return Compare(a.className, a.name, a.signature, std::get<0>(b).c_str(), std::get<1>(b).c_str(),
                       std::get<2>(b).c_str()) < 0;
    }
};

// Needs no id, as natives are looked up by their strings on each call.
struct Native {
    std::string label;
    Signature signature;
    JavaNativeFunction fn;
};

// ids and methods change together under the lock, so an id found in ids has its entry in methods.
// Numbering starts at 1, leaving 0 to mean no method. Natives are independent of both.
struct Registry {
    std::mutex lock;
    std::map<MethodKey, int32_t, KeyLess> ids;
    std::map<int32_t, std::shared_ptr<Method>> methods;
    int32_t nextID = 1;
    std::map<MethodKey, std::shared_ptr<Native>, KeyLess> natives;
};

// Built on first use, so registration works even from another file's static initialiser, and C++
// makes that first use thread-safe.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Deleted local references wait here to be handed out again: a call made
// every frame reuses its strings and class reference (and their text
// storage) instead of allocating them. Any thread may make and delete them.
template <typename T>
class RefPool {
public:
    // The first 32 references can be returned without the list itself allocating.
    RefPool() { free_.reserve(32); }
    ~RefPool() {
        for (T* t : free_) delete t;
    }
    // Hands out the most recently returned object. It still holds its old text, so the taker must
    // overwrite it. A new object is allocated after the lock is released.
    T* Take() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (!free_.empty()) {
                T* t = free_.back();
                free_.pop_back();
                return t;
            }
        }
        return new T();
    }
    // Each Take allows one Give; giving a pointer twice would later hand the same object to two
    // holders.
    void Give(T* t) {
        std::lock_guard<std::mutex> guard(lock_);
        free_.push_back(t);
    }

private:
    std::mutex lock_;
    std::vector<T*> free_;
};

RefPool<JavaString>& StringPool() {
    static RefPool<JavaString> pool;
    return pool;
}

RefPool<JavaClass>& ClassPool() {
    static RefPool<JavaClass> pool;
    return pool;
}

// Counts references handed out and not yet deleted. Objects waiting in a pool are not included.
std::atomic<int> gLiveRefs(0);

const char kStringType[] = "Ljava/lang/String;";

// Reads one type at text; advances past it. False for anything unsupported.
bool ParseType(const char*& text, JavaType* type) {
    switch (*text) {
        case 'I': *type = JAVA_INT; ++text; return true;
        case 'Z': *type = JAVA_BOOLEAN; ++text; return true;
        case 'V': *type = JAVA_VOID; ++text; return true;
        case 'L': {
            // sizeof includes the terminating zero, so this is the 18 visible characters,
            // semicolon included. Other class types are refused.
            size_t length = sizeof(kStringType) - 1;
            if (std::strncmp(text, kStringType, length) != 0) return false;
            *type = JAVA_STRING;
            text += length;
            return true;
        }
        default: return false;
    }
}

// Walks the text once: "(IZ)V" yields int and boolean, then void as the result. Void is refused as
// an argument, "(I" fails for want of a closing bracket, and "(I)VV" fails because text remains
// after the result.
bool ParseSignature(const char* text, Signature* signature) {
    if (!text || *text != '(') return false;
    ++text;
    signature->args.clear();
    while (*text && *text != ')') {
        JavaType type;
        if (!ParseType(text, &type) || type == JAVA_VOID) return false;
        signature->args.push_back(type);
    }
    if (*text != ')') return false;
    ++text;
    if (!ParseType(text, &signature->result)) return false;
    return *text == '\0';
}

// The fallback result for a known method whose call fails, so the caller still gets a value tagged
// with the type the signature promises.
JavaValue ZeroOf(JavaType type) {
    JavaValue value = JavaValue::Void();
    value.type = type;
    return value;
}

bool Valid(const char* text) { return text && text[0]; }

// Logs and answers false when args do not fit the signature.
bool ArgumentsMatch(const std::string& label, const Signature& signature, const JavaValue* args, int count) {
    // A null args pointer is accepted only with a count of 0. A negative count cannot equal the
    // size, so it is refused here too.
    if (count != static_cast<int>(signature.args.size()) || (count > 0 && !args)) {
        Log("java", "%s called with %d arguments", label.c_str(), count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (args[i].type != signature.args[i]) {
            Log("java", "%s: argument %d has the wrong type", label.c_str(), i + 1);
            return false;
        }
    }
    return true;
}

}  // namespace

bool RegisterJavaStaticMethod(const char* className, const char* name, const char* signature,
                              JavaStaticFunction fn) {
    if (!Valid(className) || !Valid(name) || !fn) return false;
    auto method = std::make_shared<Method>();
    if (!ParseSignature(signature, &method->signature)) {
        Log("java", "cannot register %s.%s: unsupported signature %s", className, name,
            signature ? signature : "(null)");
        return false;
    }
    method->label = std::string(className) + "." + name + " " + signature;
    method->fn = std::move(fn);
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    MethodKey key(className, name, signature);
    auto found = registry.ids.find(key);
    // Registering the same key again gives a new id and removes the old one. If the first was 1
    // and this one is 2, a JavaMethodInfo still holding 1 no longer finds a method.
    if (found != registry.ids.end()) registry.methods.erase(found->second);
    method->id = registry.nextID++;
    registry.ids[key] = method->id;
    registry.methods[method->id] = method;
    return true;
}

bool UnregisterJavaStaticMethod(const char* className, const char* name, const char* signature) {
    if (!Valid(className) || !Valid(name) || !signature) return false;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto found = registry.ids.find(MethodKey(className, name, signature));
    if (found == registry.ids.end()) return false;
    // The method goes first, because erasing the ids entry invalidates the iterator that supplies
    // its id.
    registry.methods.erase(found->second);
    registry.ids.erase(found);
    return true;
}

// nextID is not reset, so an id looked up before the clear does not match a method registered
// after it.
void ClearJavaStaticMethods() {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.ids.clear();
    registry.methods.clear();
}

bool GetStaticMethodInfo(JavaMethodInfo& info, const char* className, const char* name,
                         const char* signature) {
    // Cleared up front, so a failed lookup leaves null and 0. This overwrites a classRef already
    // in info without releasing it, so the caller must delete that first.
    info.classRef = nullptr;
    info.methodID = 0;
    if (!Valid(className) || !Valid(name) || !signature) return false;
    {
        Registry& registry = TheRegistry();
        std::lock_guard<std::mutex> guard(registry.lock);
        auto found = registry.ids.find(KeyView{className, name, signature});
        if (found == registry.ids.end()) return false;
        info.methodID = found->second;
    }
    // Made only on success; the caller releases it with DeleteLocalRef. The pool has its own lock,
    // so the registry lock is already released here.
    info.classRef = ClassPool().Take();
    info.classRef->name = className;
    ++gLiveRefs;
    return true;
}

// Copies the shared pointer under the lock and calls after releasing it. The function may
// therefore register, look up or call other methods; with the non-recursive mutex held, that would
// deadlock.
JavaValue CallStaticMethod(const JavaMethodInfo& info, const JavaValue* args, int count) {
    std::shared_ptr<Method> method;
    {
        Registry& registry = TheRegistry();
        std::lock_guard<std::mutex> guard(registry.lock);
        auto found = registry.methods.find(info.methodID);
        if (found != registry.methods.end()) method = found->second;
    }
    if (!method) {
        // With no method there is no signature to take a result type from, so the answer is void;
        // the failures below return the declared type.
        Log("java", "call of an unregistered method (id %d)", info.methodID);
        return JavaValue::Void();
    }
    const Signature& signature = method->signature;
    JavaValue zero = ZeroOf(signature.result);
    if (!ArgumentsMatch(method->label, signature, args, count)) return zero;
    JavaValue result = method->fn(args, count);
    if (result.type != signature.result) {
        Log("java", "%s returned the wrong type", method->label.c_str());
        // The caller never sees this string and could not release it, so it is returned to the
        // pool here.
        if (result.type == JAVA_STRING) DeleteLocalRef(result.s);
        return zero;
    }
    return result;
}

// The caller owns the result until DeleteLocalRef. Null gives null and is not counted, while an
// empty string gives a real reference.
JavaString* NewJavaString(const char* utf8) {
    if (!utf8) return nullptr;
    ++gLiveRefs;
    JavaString* string = StringPool().Take();
    string->text = utf8;
    return string;
}

// The pointer leads into the string's own storage, so it must not be used after DeleteLocalRef,
// when the object may be refilled. JavaStringToUTF8 returns a copy without that limit.
const char* JavaStringUTF8(const JavaString* string) { return string ? string->text.c_str() : ""; }

std::string JavaStringToUTF8(const JavaString* string) { return string ? string->text : std::string(); }

void DeleteLocalRef(JavaString* string) {
    if (!string) return;
    --gLiveRefs;
    StringPool().Give(string);
}

void DeleteLocalRef(JavaClass* classRef) {
    if (!classRef) return;
    --gLiveRefs;
    ClassPool().Give(classRef);
}

int LiveLocalRefs() { return gLiveRefs.load(); }

bool RegisterJavaNativeMethod(const char* className, const char* name, const char* signature,
                              JavaNativeFunction fn) {
    if (!Valid(className) || !Valid(name) || !fn) return false;
    auto native = std::make_shared<Native>();
    // Natives must return void, because CallJavaNativeMethod reports only whether the call was
    // made and has nowhere to put a result.
    if (!ParseSignature(signature, &native->signature) || native->signature.result != JAVA_VOID) {
        Log("java", "cannot register native %s.%s: unsupported signature %s", className, name,
            signature ? signature : "(null)");
        return false;
    }
    native->label = std::string(className) + "." + name + " " + signature;
    native->fn = std::move(fn);
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // Replaces an earlier native with the same key; a call already running keeps the old one
    // through its shared pointer.
    registry.natives[MethodKey(className, name, signature)] = native;
    return true;
}

bool UnregisterJavaNativeMethod(const char* className, const char* name, const char* signature) {
    if (!Valid(className) || !Valid(name) || !signature) return false;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    return registry.natives.erase(MethodKey(className, name, signature)) > 0;
}

void ClearJavaNativeMethods() {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.natives.clear();
}

// Follows the same pattern as CallStaticMethod: find under the lock, run outside it. False means
// that the function did not run, through bad names, no match or unfitting arguments.
bool CallJavaNativeMethod(const char* className, const char* name, const char* signature,
                          const JavaValue* args, int count) {
    if (!Valid(className) || !Valid(name) || !signature) return false;
    std::shared_ptr<Native> native;
    {
        Registry& registry = TheRegistry();
        std::lock_guard<std::mutex> guard(registry.lock);
        auto found = registry.natives.find(KeyView{className, name, signature});
        if (found != registry.natives.end()) native = found->second;
    }
    if (!native) {
        Log("java", "no native %s.%s %s", className, name, signature);
        return false;
    }
    if (!ArgumentsMatch(native->label, native->signature, args, count)) return false;
    native->fn(args, count);
    return true;
}

}  // namespace host
