/*
 * Feeds argument lists to ParseOptions and checks the fields or the error it fills in, then checks
 * how ResolveSettings turns parsed options into run settings. Parsing keeps only what was asked
 * for; the defaults for size and step are chosen afterwards, depending on whether there is a
 * display.
 */
#include "platform/host/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Parse(std::vector<const char*> args, host::Options& o, std::string& error) {
    // Parsing starts after the program name, so one is put in front. args is a copy, and the
    // caller's list stays as it was.
    args.insert(args.begin(), "brickfall");
    return host::ParseOptions(int(args.size()), args.data(), o, error);
}

TEST(Options, ParsesEveryOption) {
    host::Options o;
    std::string error;
    // Mixes the "--name value" and "--name=value" forms. A screenshot splits at its first colon,
    // so "2:a:b.png" is frame 2 and file "a:b.png".
    ASSERT_TRUE(Parse({"--headless", "--size", "300x400", "--frames=120", "--fixed-step", "--input", "in.txt",
                       "--screenshot", "60:shot.png", "--screenshot=2:a:b.png", "--assets", "A", "--data-dir=D",
                       "--seed", "4294967295", "--photo", "me.png"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 300);
    EXPECT_EQ(o.height, 400);
    EXPECT_EQ(o.frames, 120);
    EXPECT_TRUE(o.fixedStep);
    EXPECT_EQ(o.inputFile, "in.txt");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].frame, 60);
    EXPECT_EQ(o.screenshots[1].file, "a:b.png");
    EXPECT_EQ(o.assetsDir, "A");
    EXPECT_EQ(o.dataDir, "D");
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.photoFile, "me.png");
    EXPECT_FALSE(o.help);
    ASSERT_TRUE(Parse({"-h"}, o, error));
    EXPECT_TRUE(o.help);
}

TEST(Options, RejectsBadValues) {
    // "0x10" is a width of 0 and not a hex number, 20000 is over the size limit, and 4294967296 is
    // one more than 32 bits hold. A flag such as --headless takes no value.
    const std::vector<std::vector<const char*>> bad = {
        {"--size", "600"},        {"--size", "0x10"},        {"--size", "10x20000"}, {"--frames", "0"},
        {"--frames", "ten"},      {"--screenshot", "shot"},  {"--screenshot", "0:a"}, {"--screenshot", "5:"},
        {"--seed", "-1"},         {"--seed", "4294967296"}, {"--seed", "0x"},  {"--input"},            {"--input="},
        {"--headless=yes"},       {"--wobble"},              {"extra"},              {"--photo="},
    };
    for (const auto& args : bad) {
        host::Options o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(Options, SettingsFollowTheMode) {
    host::Options o;
    // The second argument tells whether a display exists.
    host::RunSettings s = host::ResolveSettings(o, true);
    EXPECT_FALSE(s.headless);
    EXPECT_EQ(s.width, 600);
    EXPECT_EQ(s.height, 800);
    EXPECT_FALSE(s.fixedStep);
    s = host::ResolveSettings(o, false);  // no display: headless by itself
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(s.width, 768);
    EXPECT_EQ(s.height, 1024);
    EXPECT_TRUE(s.fixedStep);
    // Explicit choices win over the defaults of the mode.
    o.fixedStep = true;
    o.width = 320;
    o.height = 480;
    s = host::ResolveSettings(o, true);
    EXPECT_FALSE(s.headless);
    EXPECT_TRUE(s.fixedStep);
    EXPECT_EQ(s.width, 320);
}

}  // namespace
