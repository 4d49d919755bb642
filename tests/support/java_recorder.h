// A recording fake of the Java class: registers static methods in the host's
// Java bridge that record every call (from any thread) and answer as told.
// Everything it registered is unregistered when it goes away.
//
//   test::JavaRecorder java;
//   java.Answer("OpenURL", "(Ljava/lang/String;)Z", host::JavaValue::Bool(true));
//   ... game code ...
//   EXPECT_EQ(java.Calls("OpenURL")[0].args[0], "https://example.org/");
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/java_bridge.h"

namespace test {

struct JavaCallRecord {
    std::string name;
    // In order: ints in decimal, booleans "true" or "false", strings as their
    // exact UTF-8 bytes.
    std::vector<std::string> args;
};

class JavaRecorder {
public:
    typedef std::function<host::JavaValue(const JavaCallRecord& call)> Responder;

    explicit JavaRecorder(const char* className = "com/quillwerk/adservice/AdController");
    ~JavaRecorder();
    JavaRecorder(const JavaRecorder&) = delete;
    JavaRecorder& operator=(const JavaRecorder&) = delete;

    // Registers the method; it answers the zero value of its result type.
    void Record(const char* name, const char* signature);
    // Answers result every time (a string result is copied for each call).
    void Answer(const char* name, const char* signature, host::JavaValue result);
    void AnswerText(const char* name, const char* signature, const std::string& text);
    void Respond(const char* name, const char* signature, Responder responder);

    std::vector<JavaCallRecord> Calls() const;
    std::vector<JavaCallRecord> Calls(const std::string& name) const;
    void Clear();

private:
    std::string className_;
    std::vector<std::pair<std::string, std::string>> registered_;
    mutable std::mutex lock_;
    std::vector<JavaCallRecord> calls_;
};

}  // namespace test
