// The contact-sheet tool over the built assets: every promised resource
// loads, and the picture shows the content (many colours, the fonts' and
// panels' regions drawn over the backdrop), not a blank or clear frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/host/image.h"

namespace {

// Runs a shell command and returns what it wrote to standard output; standard error is not
// captured. status becomes pclose's raw wait status, which is 0 when the command exited with 0, or
// -1 when the pipe could not be opened.
std::string RunTool(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), pipe)) out += buffer;
    status = pclose(pipe);
    return out;
}

}  // namespace

TEST(ContactSheet, LoadsEveryNamedResourceAndDrawsThemAll) {
    const std::string png = std::string(BRICKFALL_TEST_OUT) + "/contact_sheet.png";
    // Clears away the picture of an earlier run, so that finding one below proves this run wrote
    // it.
    std::remove(png.c_str());
    int status = 0;
    std::string report = RunTool(std::string(CONTACTSHEET_EXE) + " --assets " + BRICKFALL_ASSETS_DIR + " -o " + png +
                                 " --size 1024x1024",
                             status);
    // Looked at before the exit status, so a machine without GL skips the test whatever status the
    // tool ended with.
    if (report.find("no GL context") != std::string::npos) GTEST_SKIP() << "no headless GL here";
    EXPECT_EQ(status, 0) << report;
    EXPECT_EQ(report.find("missing"), std::string::npos) << report;
    const char* named[] = {"bg_loading", "xml_fontpack1", "xml_fontpack2", "xml_uipack", "xml_gamepack",
                           "xml_logopack", "xml_characterpack", "xml_brickpack", "xml_settings",
                           "dialog_box", "mission_box", "font duro_large", "font duro_med", "font duro_small",
                           "font mirel_small", "font round_large", "font brick_score", "font brick_score_yellow",
                           "font brick_score_red", "model mdl_brick", "dialog_box is a whole texture",
                           "mission_box is a whole texture", "btn_ok", "logo", "panda_dialog_box"};
    // The closing newline makes the match cover the whole name: "ok font brick_score_red" must not
    // stand in for "ok font brick_score".
    for (const char* name : named) EXPECT_NE(report.find(std::string("ok ") + name + "\n"), std::string::npos) << name;

    std::ifstream in(png, std::ios::binary);
    ASSERT_TRUE(in) << "no picture written";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    host::Image image;
    ASSERT_TRUE(image.InitWithImageData(bytes.data(), bytes.size()));
    ASSERT_EQ(image.Width(), 1024);
    ASSERT_EQ(image.Height(), 1024);
    const int bpp = host::BytesPerPixel(image.Format());
    std::set<unsigned> colours;
    for (int i = 0; i < image.Width() * image.Height(); ++i) {
        const uint8_t* p = image.Data() + size_t(i) * bpp;
        // Keeps the top five bits of each channel, so near shades count as one colour: 200, 100,
        // 50 becomes 25, 12, 6 and is stored as 25990.
        colours.insert(unsigned(p[0] >> 3) << 10 | unsigned(p[1] >> 3) << 5 | unsigned(p[2] >> 3));
    }
    EXPECT_GT(colours.size(), 2000u);  // art, not a few flat fills
    // The text area (top), the panels (left) and the brick (bottom middle)
    // each differ from the plain backdrop colour somewhere.
    auto busy = [&](int x0, int y0, int x1, int y1) {
        // Samples every second pixel both ways and counts exact 24-bit colours. The 300 by 220
        // panel area gives 150 * 110 = 16500 samples. The boxes must stay inside the 1024 by 1024
        // picture, as nothing here clips them.
        std::set<unsigned> seen;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                const uint8_t* p = image.Data() + (size_t(y) * image.Width() + x) * bpp;
                seen.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
            }
        return seen.size();
    };
    // These boxes follow the tool's layout at the size asked for above; moving things on the sheet
    // means moving them here too.
    EXPECT_GT(busy(250, 20, 1000, 420), 500u);
    EXPECT_GT(busy(40, 470, 340, 690), 50u);
    EXPECT_GT(busy(420, 780, 620, 1000), 500u);
}
