#include "platform/host/java_bridge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/host/log.h"
#include "tests/support/alloc_count.h"

namespace {

const char kClass[] = "com/quillwerk/adservice/AdController";

// Appends each line to the vector passed as user, so that a test can count the messages.
void QuietLog(const char*, const char* line, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(line);
}

// The method table, log sink and reference count are global to the bridge, so they are reset or
// recorded around each test.
class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::ClearJavaStaticMethods();
        host::SetLogSink(QuietLog, &logLines);
        // A starting count is recorded instead of assuming zero, so references that were already
        // live are not blamed on this test.
        refsAtStart = host::LiveLocalRefs();
    }
    void TearDown() override {
        // Registered lambdas may hold references to locals of the test body, which are gone by
        // now, so the methods are dropped before anything could call them.
        host::ClearJavaStaticMethods();
        // The sink points at logLines, which is destroyed with the fixture, so it must be detached
        // first.
        host::SetLogSink(nullptr, nullptr);
        EXPECT_EQ(host::LiveLocalRefs(), refsAtStart) << "a local reference leaked";
    }
    std::vector<std::string> logLines;
    int refsAtStart = 0;
};

// The call pattern of the game's wrappers: look up, call, delete every local
// reference; a missing method makes it do nothing and answer false.
bool OpenURL(const char* link) {
    host::JavaMethodInfo method;
    // A failed lookup makes no reference, so returning at once leaks nothing.
    if (!host::GetStaticMethodInfo(method, kClass, "OpenURL", "(Ljava/lang/String;)Z")) return false;
    host::JavaString* text = host::NewJavaString(link);
    host::JavaValue args[] = {host::JavaValue::String(text)};
    bool opened = host::CallStaticMethod(method, args, 1).z;
    // Passing the string as an argument does not give it away: the caller still owns it after the
    // call, along with the class reference from the lookup.
    host::DeleteLocalRef(text);
    host::DeleteLocalRef(method.classRef);
    return opened;
}

TEST_F(JavaBridgeTest, MissingMethodFailsTheLookupAndMakesNoReference) {
    host::JavaMethodInfo method;
    // Filled with junk so the checks below show that a failed lookup clears both fields. The fake
    // pointer is never dereferenced here.
    method.classRef = reinterpret_cast<host::JavaClass*>(16);
    method.methodID = 77;
    EXPECT_FALSE(host::GetStaticMethodInfo(method, kClass, "OpenURL", "(Ljava/lang/String;)Z"));
    EXPECT_EQ(method.classRef, nullptr);
    EXPECT_EQ(method.methodID, 0);
    EXPECT_FALSE(OpenURL("https://example.org"));

    // all three strings must match exactly
    int calls = 0;
    ASSERT_TRUE(host::RegisterJavaStaticMethod(kClass, "OpenURL", "(Ljava/lang/String;)Z",
                                               [&](const host::JavaValue*, int) {
                                                   ++calls;
                                                   return host::JavaValue::Bool(true);
                                               }));
    // Each lookup differs from the registration in one string: the case of the name, the return
    // type, then the class. A null class fails as well.
    EXPECT_FALSE(host::GetStaticMethodInfo(method, kClass, "openURL", "(Ljava/lang/String;)Z"));
    EXPECT_FALSE(host::GetStaticMethodInfo(method, kClass, "OpenURL", "(Ljava/lang/String;)V"));
    EXPECT_FALSE(host::GetStaticMethodInfo(method, "com/other/Class", "OpenURL", "(Ljava/lang/String;)Z"));
    EXPECT_FALSE(host::GetStaticMethodInfo(method, nullptr, "OpenURL", "(Ljava/lang/String;)Z"));
    // Lookups alone must not run the registered function.
    EXPECT_EQ(calls, 0);
}

TEST_F(JavaBridgeTest, RegisteredFakeRecordsArgumentsAndAnswers) {
    std::vector<std::string> seen;
    ASSERT_TRUE(host::RegisterJavaStaticMethod(
        kClass, "OpenURL", "(Ljava/lang/String;)Z", [&](const host::JavaValue* args, int count) {
            EXPECT_EQ(count, 1);
            // The text is copied out here because OpenURL deletes the reference as soon as the
            // call returns.
            seen.push_back(host::JavaStringToUTF8(args[0].s));
            // True on the first call only, since the size is tested after the push. The second
            // OpenURL therefore has to pass a false answer through.
            return host::JavaValue::Bool(seen.size() == 1);
        }));
    EXPECT_TRUE(OpenURL("https://example.org/\xC3\xA9t\xC3\xA9"));
    EXPECT_FALSE(OpenURL(""));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "https://example.org/\xC3\xA9t\xC3\xA9");  // UTF-8 passes unchanged
    EXPECT_EQ(seen[1], "");
}

TEST_F(JavaBridgeTest, StringResultIsOwnedByTheCaller) {
    // The function makes a new string and returns it, which passes ownership through the bridge to
    // whoever made the call.
    ASSERT_TRUE(host::RegisterJavaStaticMethod(
        kClass, "GetBannerDimensions", "()Ljava/lang/String;",
        [](const host::JavaValue*, int) { return host::JavaValue::String(host::NewJavaString("0 0 320 50")); }));
    host::JavaMethodInfo method;
    ASSERT_TRUE(host::GetStaticMethodInfo(method, kClass, "GetBannerDimensions", "()Ljava/lang/String;"));
    EXPECT_NE(method.classRef, nullptr);
    host::JavaValue answer = host::CallStaticMethod(method, nullptr, 0);
    // The type is checked first, because answer.s is meaningful only when the value is a string.
    ASSERT_EQ(answer.type, host::JAVA_STRING);
    EXPECT_STREQ(host::JavaStringUTF8(answer.s), "0 0 320 50");
    EXPECT_EQ(host::LiveLocalRefs(), refsAtStart + 2);  // the class and the answer
    host::DeleteLocalRef(answer.s);
    host::DeleteLocalRef(method.classRef);
}

TEST_F(JavaBridgeTest, CallsNotMatchingTheSignatureAreRefused) {
    int calls = 0;
    ASSERT_TRUE(host::RegisterJavaStaticMethod(kClass, "GetAdState", "(ILjava/lang/String;)I",
                                               [&](const host::JavaValue* args, int) {
                                                   ++calls;
                                                   // Adds one to the argument, so the expected 5 shows
                                                   // both that the 4 arrived and that the result came
                                                   // back.
                                                   return host::JavaValue::Int(args[0].i + 1);
                                               }));
    host::JavaMethodInfo method;
    ASSERT_TRUE(host::GetStaticMethodInfo(method, kClass, "GetAdState", "(ILjava/lang/String;)I"));
    host::JavaString* name = host::NewJavaString("menu");
    const host::JavaValue good[] = {host::JavaValue::Int(4), host::JavaValue::String(name)};
    // The count is right in these two arrays, but the types are not. A boolean is not accepted
    // where the signature says int.
    const host::JavaValue swapped[] = {host::JavaValue::String(name), host::JavaValue::Int(4)};
    const host::JavaValue boolInstead[] = {host::JavaValue::Bool(true), host::JavaValue::String(name)};

    EXPECT_EQ(host::CallStaticMethod(method, good, 2).i, 5);
    EXPECT_EQ(calls, 1);
    struct Bad {
        const host::JavaValue* args;
        int count;
    };
    // Too few arguments, none, a null array with a count of 2, then the two type mismatches.
    const Bad bad[] = {{good, 1}, {good, 0}, {nullptr, 2}, {swapped, 2}, {boolInstead, 2}};
    for (const Bad& b : bad) {
        host::JavaValue result = host::CallStaticMethod(method, b.args, b.count);
        // A refused call still answers with the signature's return type and a zero value, so
        // callers can read the result without checking for an error.
        EXPECT_EQ(result.type, host::JAVA_INT);
        EXPECT_EQ(result.i, 0);
    }
    EXPECT_EQ(calls, 1);
    // One log line for each of the five refused calls, and none for the good one.
    EXPECT_EQ(logLines.size(), 5u);
    host::DeleteLocalRef(name);
    host::DeleteLocalRef(method.classRef);
}

TEST_F(JavaBridgeTest, WrongResultTypeIsDroppedWithoutLeaking) {
    // Declared to return a boolean but answers with a string. The bridge must replace the value
    // and also release the string, since the caller never sees that reference; the count in
    // TearDown checks this.
    ASSERT_TRUE(host::RegisterJavaStaticMethod(
        kClass, "IsNetworkAvailable", "()Z",
        [](const host::JavaValue*, int) { return host::JavaValue::String(host::NewJavaString("yes")); }));
    host::JavaMethodInfo method;
    ASSERT_TRUE(host::GetStaticMethodInfo(method, kClass, "IsNetworkAvailable", "()Z"));
    host::JavaValue result = host::CallStaticMethod(method, nullptr, 0);
    EXPECT_EQ(result.type, host::JAVA_BOOLEAN);
    EXPECT_FALSE(result.z);
    host::DeleteLocalRef(method.classRef);
}

TEST_F(JavaBridgeTest, RegistrationRules) {
    // Makes a function that returns a fixed number, so the result of a call tells which
    // registration was reached.
    auto answer = [](int value) {
        return [value](const host::JavaValue*, int) { return host::JavaValue::Int(value); };
    };
    // Malformed or unsupported signatures: missing parentheses or return type, a void, long or
    // array parameter, a class other than String, a missing semicolon, two return types and an
    // unclosed list.
    const char* refused[] = {"", "I", "()", "(V)I", "(J)V", "([B)V", "(Ljava/lang/Object;)V",
                             "(Ljava/lang/String)V", "()II", "(I"};
    for (const char* signature : refused)
        EXPECT_FALSE(host::RegisterJavaStaticMethod(kClass, "M", signature, answer(1))) << signature;
    EXPECT_FALSE(host::RegisterJavaStaticMethod(kClass, "M", nullptr, answer(1)));
    EXPECT_FALSE(host::RegisterJavaStaticMethod(kClass, "", "()I", answer(1)));
    // An empty function object is refused at registration, so it can never be reached by a call.
    EXPECT_FALSE(host::RegisterJavaStaticMethod(kClass, "M", "()I", host::JavaStaticFunction()));

    ASSERT_TRUE(host::RegisterJavaStaticMethod(kClass, "M", "()I", answer(1)));
    ASSERT_TRUE(host::RegisterJavaStaticMethod(kClass, "M", "()I", answer(2)));  // replaces
    ASSERT_TRUE(host::RegisterJavaStaticMethod(kClass, "M", "(I)I", answer(3)));  // an overload
    host::JavaMethodInfo method;
    ASSERT_TRUE(host::GetStaticMethodInfo(method, kClass, "M", "()I"));
    EXPECT_EQ(host::CallStaticMethod(method, nullptr, 0).i, 2);

    // unregistered after the lookup: the call answers zero
    EXPECT_TRUE(host::UnregisterJavaStaticMethod(kClass, "M", "()I"));
    EXPECT_FALSE(host::UnregisterJavaStaticMethod(kClass, "M", "()I"));
    // The method info outlives the registration. Calling it is harmless, and its class reference
    // still has to be deleted.
    EXPECT_EQ(host::CallStaticMethod(method, nullptr, 0).i, 0);
    host::DeleteLocalRef(method.classRef);
    host::JavaMethodInfo overload;
    // Removing "()I" leaves the overload in place, because the signature is part of the key.
    EXPECT_TRUE(host::GetStaticMethodInfo(overload, kClass, "M", "(I)I"));
    host::DeleteLocalRef(overload.classRef);
}

TEST_F(JavaBridgeTest, MethodsMayCallTheBridge) {
    ASSERT_TRUE(host::RegisterJavaStaticMethod(kClass, "Inner", "()I",
                                               [](const host::JavaValue*, int) { return host::JavaValue::Int(9); }));
    // Looks up and calls another method while its own call is still running, so the bridge has to
    // allow re-entry. The inner reference is deleted before returning, as in any other caller.
    ASSERT_TRUE(host::RegisterJavaStaticMethod(kClass, "Outer", "()I", [](const host::JavaValue*, int) {
        host::JavaMethodInfo inner;
        // A failed inner lookup would show up as -1 instead of the expected 9 * 2 = 18.
        if (!host::GetStaticMethodInfo(inner, kClass, "Inner", "()I")) return host::JavaValue::Int(-1);
        int value = host::CallStaticMethod(inner, nullptr, 0).i;
        host::DeleteLocalRef(inner.classRef);
        return host::JavaValue::Int(value * 2);
    }));
    host::JavaMethodInfo outer;
    ASSERT_TRUE(host::GetStaticMethodInfo(outer, kClass, "Outer", "()I"));
    EXPECT_EQ(host::CallStaticMethod(outer, nullptr, 0).i, 18);
    host::DeleteLocalRef(outer.classRef);
}

TEST_F(JavaBridgeTest, NullStrings) {
    // Null text makes no string and so no reference, and reading a null string gives empty text
    // instead of a null pointer.
    EXPECT_EQ(host::NewJavaString(nullptr), nullptr);
    EXPECT_STREQ(host::JavaStringUTF8(nullptr), "");
    EXPECT_EQ(host::JavaStringToUTF8(nullptr), "");
    // Deleting null does nothing. The casts choose between the string and class overloads, which a
    // bare nullptr could not do.
    host::DeleteLocalRef(static_cast<host::JavaString*>(nullptr));
    host::DeleteLocalRef(static_cast<host::JavaClass*>(nullptr));
}

TEST_F(JavaBridgeTest, NativesAreCalledByTheirThreeStringsWithMatchingArguments) {
    std::vector<std::pair<int, int>> calls;
    // Reads two arguments without looking at the count, relying on the bridge to compare arguments
    // with the signature before it calls.
    auto record = [&calls](const host::JavaValue* args, int) { calls.emplace_back(args[0].i, args[1].i); };
    EXPECT_FALSE(host::RegisterJavaNativeMethod(kClass, "Cb", "(II)I", record)) << "natives return void";
    EXPECT_FALSE(host::RegisterJavaNativeMethod(kClass, "", "(II)V", record));
    ASSERT_TRUE(host::RegisterJavaNativeMethod(kClass, "Cb", "(II)V", record));

    host::JavaValue two[] = {host::JavaValue::Int(2), host::JavaValue::Int(1)};
    host::JavaValue wrong[] = {host::JavaValue::Int(2), host::JavaValue::Bool(true)};
    EXPECT_TRUE(host::CallJavaNativeMethod(kClass, "Cb", "(II)V", two, 2));
    EXPECT_FALSE(host::CallJavaNativeMethod(kClass, "Cb", "(II)V", two, 1));
    EXPECT_FALSE(host::CallJavaNativeMethod(kClass, "Cb", "(II)V", wrong, 2));
    // These arguments do fit "(IZ)V", but nothing is registered under that signature, so the call
    // still fails.
    EXPECT_FALSE(host::CallJavaNativeMethod(kClass, "Cb", "(IZ)V", wrong, 2));
    EXPECT_FALSE(host::CallJavaNativeMethod("other/Class", "Cb", "(II)V", two, 2));
    // Only the first call got through; the refused ones never reached the function.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{2, 1}}));

    // Natives and static methods are separate tables.
    host::JavaMethodInfo info;
    EXPECT_FALSE(host::GetStaticMethodInfo(info, kClass, "Cb", "(II)V"));
    EXPECT_TRUE(host::UnregisterJavaNativeMethod(kClass, "Cb", "(II)V"));
    EXPECT_FALSE(host::CallJavaNativeMethod(kClass, "Cb", "(II)V", two, 2));
    EXPECT_EQ(calls.size(), 1u);
}

// The menu asks the ad service every frame: once the bridge has made its
// first strings and class references, looking up, passing text and reading
// a text answer allocate nothing, and reused strings hold just their text.
TEST_F(JavaBridgeTest, AWarmCallAllocatesNothing) {
#if !TEST_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizer owns malloc";
#else
    const char kSignature[] = "(ILjava/lang/String;)Ljava/lang/String;";
    ASSERT_TRUE(host::RegisterJavaStaticMethod(kClass, "GetAdState", kSignature, [](const host::JavaValue* a, int) {
        return host::JavaValue::String(host::NewJavaString(host::JavaStringUTF8(a[1].s)));
    }));
    // One full round: look up, pass the text, read the echoed answer and delete all three
    // references. Returning them each time is what lets the next round reuse them.
    auto call = [&](const char* placement) {
        host::JavaMethodInfo method;
        if (!host::GetStaticMethodInfo(method, kClass, "GetAdState", kSignature)) return false;
        host::JavaString* name = host::NewJavaString(placement);
        host::JavaValue args[] = {host::JavaValue::Int(4), host::JavaValue::String(name)};
        host::JavaValue result = host::CallStaticMethod(method, args, 2);
        // Compared before the deletes below, because the text belongs to the result string.
        bool same = std::strcmp(host::JavaStringUTF8(result.s), placement) == 0;
        host::DeleteLocalRef(result.s);
        host::DeleteLocalRef(name);
        host::DeleteLocalRef(method.classRef);
        return same;
    };
    const char* kLong = "interstitial-menu-of-the-game";  // past any short-string buffer
    // The warm-up uses the longer text, so any buffer kept for reuse is already large enough for
    // both texts in the counted loop.
    ASSERT_TRUE(call(kLong));
    g_allocations = 0;
    g_counting = true;
    bool all = true;
    // The call stands before the &&, so it runs on all 100 rounds even after a mismatch.
    // Alternating long and short text would reveal leftover characters in a reused string.
    // Failures are gathered in a flag, which keeps test macros out of the counted section.
    for (int i = 0; i < 100; ++i) all = call(i % 2 ? kLong : "video") && all;
    // Counting stops before the checks, since the test framework may allocate memory of its own.
    g_counting = false;
    EXPECT_TRUE(all);
    EXPECT_EQ(g_allocations, 0);
#endif
}

}  // namespace
