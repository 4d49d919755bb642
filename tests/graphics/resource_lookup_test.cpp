// Typed look-ups: a miss is logged once per name, so missing content shows up
// in every run without flooding the log when a screen asks every frame.
#include "graphics/resource_lookup.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "graphics/model.h"
#include "graphics/resource_types.h"
#include "graphics/resources.h"
#include "platform/host/log.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer brings its own malloc, so the counting versions below are left out and the
// test that needs them is skipped.
#define COUNTS_ALLOCATIONS 0
#else
#define COUNTS_ALLOCATIONS 1
#endif

#if COUNTS_ALLOCATIONS
// These are glibc's own entry points. The replacements must forward to them, as a call to malloc
// from inside malloc would never end.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);

namespace {
// Counting is off except around the measured loop, so allocations by the test framework do not
// matter. Both are plain variables, which suits measuring on one thread.
bool g_counting = false;
long g_allocations = 0;
}  // namespace

// Defined in the program itself, this takes the place of the library's malloc for the whole
// process. There is no matching free, because the memory still comes from glibc's allocator.
extern "C" void* malloc(size_t n) {
    if (g_counting) ++g_allocations;
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
    if (g_counting) ++g_allocations;
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
    if (g_counting) ++g_allocations;
    return __libc_realloc(p, n);
}
#endif

namespace {

// The user pointer is the fixture's vector, as given to SetLogSink. A null tag becomes an empty
// one, so each entry reads tag|line.
void Capture(const char* tag, const char* line, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(std::string(tag ? tag : "") + "|" + line);
}

RawResource* MakeRaw(const wchar_t* name) {
    ResourceParams p;
    p.AddParam(L"name", name);
    p.AddParam(L"type", L"raw");
    return new RawResource(p);
}

class ResourceLookupTest : public ::testing::Test {
protected:
    // The list of names already reported outlives a test, so without forgetting it a name missed
    // earlier would log nothing here.
    void SetUp() override {
        Resources::GetInstance()->Purge();
        ForgetMissingResources();
        SetMissingResourceLog(true);
        host::SetLogSink(Capture, &lines);
    }
    void TearDown() override {
        // The sink points at lines, which ends with the fixture, so it has to be taken away here.
        host::SetLogSink(nullptr, nullptr);
        SetMissingResourceLog(true);
        ForgetMissingResources();
        Resources::GetInstance()->Purge();
    }
    std::vector<std::string> lines;
};

TEST_F(ResourceLookupTest, EachMissingNameIsLoggedOnceWhicheverLookupAsks) {
    AnimationData anim;
    CString<wchar_t> text;
    Nox::Array<Nox::Model> models;
    EXPECT_EQ(FindTexture(L"hit_ring"), nullptr);
    GetAnimResource("hit_ring", anim);  // narrow and wide name the same resource
    EXPECT_EQ(FindAnimation(L"hit_ring"), nullptr);
    GetTextResource("xml_tuning", text);
    GetModelResource("xml_tuning", models);  // reads the same raw entry
    EXPECT_EQ(FindFont("font_big"), nullptr);
    EXPECT_EQ(FindModel("crate"), nullptr);
    EXPECT_EQ(FindModel("crate"), nullptr);

    // Eight look-ups miss but only four names are involved, listed in the order in which they were
    // first asked for.
    std::vector<std::string> expected = {"resources|resource not found: hit_ring",
                                         "resources|resource not found: xml_tuning",
                                         "resources|resource not found: font_big",
                                         "resources|resource not found: crate"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(GetMissingResourceCount(), 4);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(models.count, 0);
}

TEST_F(ResourceLookupTest, FoundNamesLogNothingAndAnotherTypeIsNamed) {
    ASSERT_TRUE(Resources::GetInstance()->Add(MakeRaw(L"xml_settings")));
    EXPECT_NE(FindRaw(L"xml_settings"), nullptr);
    EXPECT_TRUE(lines.empty());

    // Names are exact: a case slip is a miss too.
    EXPECT_EQ(FindRaw(L"XML_settings"), nullptr);
    // The name exists but belongs to a raw resource, so the result is null and the message says
    // why.
    EXPECT_EQ(FindTexture(L"xml_settings"), nullptr);
    std::vector<std::string> expected = {"resources|resource not found: XML_settings",
                                         "resources|resource not found: xml_settings (registered as another type)"};
    EXPECT_EQ(lines, expected);

    // Null names are the caller's business, not missing content.
    EXPECT_EQ(FindRaw(nullptr), nullptr);
    EXPECT_EQ(FindFont(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(ResourceLookupTest, SwitchedOffNothingIsLoggedOrKeptAndForgettingLogsAgain) {
    // The call returns the previous setting, which is true from SetUp; the second call gets back
    // the false set here.
    EXPECT_TRUE(SetMissingResourceLog(false));
    EXPECT_EQ(FindTexture(L"quiet"), nullptr);
    EXPECT_FALSE(SetMissingResourceLog(true));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(GetMissingResourceCount(), 0);

    // The miss while logging was off was not remembered, so this one is logged, and after
    // forgetting the next one is too.
    EXPECT_EQ(FindTexture(L"quiet"), nullptr);
    ForgetMissingResources();
    EXPECT_EQ(FindTexture(L"quiet"), nullptr);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(ResourceLookupTest, LongNarrowNamesAreKnownByTheirStart) {
    // Both names start with the same 255 characters and differ only after that, so they count as
    // one and the log shows the shortened form.
    std::string longName(300, 'x');
    EXPECT_EQ(FindFont(longName.c_str()), nullptr);
    EXPECT_EQ(FindFont((longName + "other").c_str()), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "resources|resource not found: " + std::string(255, 'x'));
}

TEST_F(ResourceLookupTest, AKnownMissAllocatesNothing) {
#if !COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizer owns malloc";
#else
    AnimationData anim;
    // Each name is missed once before counting starts, because the first miss logs and may
    // allocate. These are the two lines expected at the end.
    GetAnimResource("dt_streak", anim);
    EXPECT_EQ(FindTexture(L"normal"), nullptr);
    g_allocations = 0;
    g_counting = true;
    for (int frame = 0; frame < 100; ++frame) {
        GetAnimResource("dt_streak", anim);
        GetAnimResource(L"dt_streak", anim);
        FindTexture(L"normal");
    }
    // Counting stops before the checks, so that nothing they allocate is included.
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_EQ(lines.size(), 2u);
#endif
}

}  // namespace
