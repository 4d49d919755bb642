/*
 * Stands in for static Java methods by registering lambdas with the host's bridge. Record, Answer
 * and AnswerText differ only in the responder they pass to Respond, whose lambda turns the
 * arguments into text, stores the call under lock_ and then returns the responder's value. Calls
 * and Clear take the same lock, so tests can use them while other threads call in.
 */
#include "tests/support/java_recorder.h"

namespace test {

namespace {

std::string ArgText(const host::JavaValue& v) {
    switch (v.type) {
    case host::JAVA_INT: return std::to_string(v.i);
    case host::JAVA_BOOLEAN: return v.z ? "true" : "false";
    case host::JAVA_STRING: return host::JavaStringToUTF8(v.s);
    default: return std::string();
    }
}

// Picks the answer from the character after ')': "(I)Z" gives false. A signature with nothing
// there counts as void, and any object type gets an empty Java string.
host::JavaValue ZeroFor(const char* signature) {
    std::string s(signature);
    size_t close = s.find(')');
    char r = close == std::string::npos || close + 1 >= s.size() ? 'V' : s[close + 1];
    switch (r) {
    case 'I': return host::JavaValue::Int(0);
    case 'Z': return host::JavaValue::Bool(false);
    case 'L': return host::JavaValue::String(host::NewJavaString(""));
    default: return host::JavaValue::Void();
    }
}

}  // namespace

JavaRecorder::JavaRecorder(const char* className) : className_(className) {}

// The registered lambdas hold this, so they must leave the bridge before the members they use are
// destroyed.
JavaRecorder::~JavaRecorder() {
    for (const auto& m : registered_)
        host::UnregisterJavaStaticMethod(className_.c_str(), m.first.c_str(), m.second.c_str());
}

void JavaRecorder::Respond(const char* name, const char* signature, Responder responder) {
    std::string methodName(name);
    host::RegisterJavaStaticMethod(className_.c_str(), name, signature,
                                   [this, methodName, responder](const host::JavaValue* args, int count) {
                                       JavaCallRecord call;
                                       call.name = methodName;
                                       for (int i = 0; i < count; ++i) call.args.push_back(ArgText(args[i]));
                                       {
                                           // Held only for the push: lock_ is not recursive, so a
                                           // responder that calls Calls or Clear would deadlock if
                                           // it ran under it.
                                           std::lock_guard<std::mutex> hold(lock_);
                                           calls_.push_back(call);
                                       }
                                       return responder(call);
                                   });
    registered_.emplace_back(name, signature);
}

void JavaRecorder::Record(const char* name, const char* signature) {
    std::string sig(signature);
    // ZeroFor runs at each call, so a string result is made anew every time.
    Respond(name, signature, [sig](const JavaCallRecord&) { return ZeroFor(sig.c_str()); });
}

void JavaRecorder::Answer(const char* name, const char* signature, host::JavaValue result) {
    Respond(name, signature, [result](const JavaCallRecord&) { return result; });
}

void JavaRecorder::AnswerText(const char* name, const char* signature, const std::string& text) {
    Respond(name, signature,
            [text](const JavaCallRecord&) { return host::JavaValue::String(host::NewJavaString(text.c_str())); });
}

// Returns a copy, which later calls or Clear cannot change.
std::vector<JavaCallRecord> JavaRecorder::Calls() const {
    std::lock_guard<std::mutex> hold(lock_);
    return calls_;
}

std::vector<JavaCallRecord> JavaRecorder::Calls(const std::string& name) const {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<JavaCallRecord> found;
    for (const JavaCallRecord& c : calls_)
        if (c.name == name) found.push_back(c);
    return found;
}

void JavaRecorder::Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    calls_.clear();
}

}  // namespace test
