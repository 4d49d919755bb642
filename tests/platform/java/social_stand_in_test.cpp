/*
 * Calls the desktop social methods through the host's Java bridge and checks the files they write
 * and the answers they give. A share stores its text, and its picture if there is one, in numbered
 * files in the data folder and queues an answer. The answer reaches the registered SocialCallback
 * on the director's next frame or through RunSocialAnswers, and the callback records it in
 * gAnswers.
 */
#include "platform/java/social_stand_in.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/host/director.h"
#include "platform/host/java_bridge.h"
#include "platform/host/log.h"
#include "platform/host/paths.h"
#include "platform/java/stand_ins.h"
#include "tests/support/temp_dir.h"

namespace {

const char kClass[] = "com/quillwerk/adservice/AdController";

// Each answer as the two ints the callback got: the kind of share, or 0 for a sign-in, and then a
// second value. It outlives the fixture, so SetUp clears it.
std::vector<std::pair<int, int> > gAnswers;

void Quiet(const char*, const char*, void*) {}

class SocialStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::SetLogSink(Quiet, nullptr);
        host::SetDataDir(temp.Path());
        gAnswers.clear();
        java::RegisterStandIns();
        host::RegisterJavaNativeMethod(kClass, "SocialCallback", "(II)V", [](const host::JavaValue* args, int) {
            gAnswers.emplace_back(args[0].i, args[1].i);
        });
    }
    void TearDown() override {
        java::UnregisterStandIns();
        host::UnregisterJavaNativeMethod(kClass, "SocialCallback", "(II)V");
        host::SetDataDir("");
        host::SetLogSink(nullptr, nullptr);
    }
    static host::JavaValue Call(const char* name, const char* signature, const std::vector<host::JavaValue>& args) {
        host::JavaMethodInfo info;
        EXPECT_TRUE(host::GetStaticMethodInfo(info, kClass, name, signature)) << name;
        host::JavaValue result = host::CallStaticMethod(info, args.data(), int(args.size()));
        // The lookup leaves a class reference in info that the caller has to release.
        host::DeleteLocalRef(info.classRef);
        return result;
    }
    static void Share(int network, int kind, const std::string& json) {
        host::JavaString* text = host::NewJavaString(json.c_str());
        Call("SocialShare", "(IILjava/lang/String;)V",
             {host::JavaValue::Int(network), host::JavaValue::Int(kind), host::JavaValue::String(text)});
        // The string reference made above stays ours after the call.
        host::DeleteLocalRef(text);
    }
    test::TempDir temp;
};

TEST_F(SocialStandInTest, AShareIsKeptWithItsPictureAndAnsweredOnTheNextFrame) {
    // The length is passed because the data holds a zero byte at index 12; without it the string
    // would end there.
    ASSERT_TRUE(temp.Write("pics/share.jpeg", std::string("\xff\xd8jpeg bytes\0\x01", 14)));
    std::string json = "{\"title\":\"\",\"desc\":\"caf\\u00E9\",\"url\":\"\",\"imagePath\":\"" + temp.File("pics/share.jpeg") +
                       "\",\"invite\":\"\",\"request\":\"\",\"objectId\":\"\"}";
    host::Director director{host::RunSettings()};
    Share(3, 1, json);
    EXPECT_TRUE(gAnswers.empty()) << "the answer waits for the next frame";
    director.RunFrame();
    EXPECT_EQ(gAnswers, (std::vector<std::pair<int, int> >{{1, 0}}));
    director.RunFrame();
    EXPECT_EQ(gAnswers.size(), 1u) << "answered once";

    EXPECT_EQ(temp.Read("shares/share-001.json"), json);
    // The copy takes the share's number and keeps the picture's own extension.
    EXPECT_EQ(temp.Read("shares/share-001.jpeg"), temp.Read("pics/share.jpeg"));

    Share(3, 4, "{\"imagePath\":\"/no/such/picture.png\"}");  // kept, the missing picture is only logged
    // Text that cannot be parsed still uses up a number, is stored as it came and gets its answer.
    Share(0, 5, "not json");
    director.RunFrame();
    EXPECT_EQ(gAnswers, (std::vector<std::pair<int, int> >{{1, 0}, {4, 0}, {5, 0}}));
    EXPECT_TRUE(temp.Exists("shares/share-002.json"));
    EXPECT_FALSE(temp.Exists("shares/share-002.png"));
    EXPECT_EQ(temp.Read("shares/share-003.json"), "not json");
}

TEST_F(SocialStandInTest, SignInMarksItsNetworkAndIsAnsweredAsKindZero) {
    EXPECT_FALSE(Call("IsSocialAuthenticated", "(I)Z", {host::JavaValue::Int(1)}).z);
    Call("SocialLogin", "(I)V", {host::JavaValue::Int(1)});
    EXPECT_TRUE(Call("IsSocialAuthenticated", "(I)Z", {host::JavaValue::Int(1)}).z);
    // Signing in to network 1 leaves network 0 signed out.
    EXPECT_FALSE(Call("IsSocialAuthenticated", "(I)Z", {host::JavaValue::Int(0)}).z);
    // No director: the answer waits until it is run.
    EXPECT_EQ(java::PendingSocialAnswers(), 1);
    java::RunSocialAnswers();
    EXPECT_EQ(gAnswers, (std::vector<std::pair<int, int> >{{0, 0}}));
}

TEST_F(SocialStandInTest, AnUnwritableFolderStillGetsItsAnswer) {
    // A plain file sits where a folder is needed, so nothing can be created below it, whatever
    // rights the user running the test has.
    ASSERT_TRUE(temp.Write("blocked", "x"));
    host::SetDataDir(temp.File("blocked/data"));
    Share(3, 1, "{}");
    java::RunSocialAnswers();
    // The same pair as for a stored share: the answer does not tell the game that writing failed.
    EXPECT_EQ(gAnswers, (std::vector<std::pair<int, int> >{{1, 0}}));
}

}  // namespace
