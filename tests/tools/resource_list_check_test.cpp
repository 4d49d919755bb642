// The content build refuses a resource list in which a name repeats where the
// game would merge the entries (without regard to case).
#include "tools/resource_list_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

// Type and path are the same for every entry, so only the names can cause a clash.
std::string Entry(const char* name) {
    return std::string("<Resource type=\"animation\" name=\"") + name + "\" path=\"textures/a.png\"/>";
}

// Whether a repeat counts depends on where it stands. Within one list it is refused, and so is one
// shared by UI and Models, which are merged, while separate skin groups may reuse a name.
TEST(ResourceListCheck, RefusesANameTheLoaderWouldMergeAndNothingElse) {
    struct Case {
        const char* what;
        std::string xml;
        bool ok;
        // Matched as a part of the error text. In the case-differing example it expects the second
        // spelling, the one that collides with an earlier entry.
        const char* named;  // in the error when refused
    } cases[] = {
        {"distinct names", "<Resources><Game>" + Entry("a") + Entry("b") + "</Game></Resources>", true, ""},
        {"twice in one list", "<Resources><Game>" + Entry("a") + Entry("b") + Entry("a") + "</Game></Resources>",
         false, "\"a\" is listed twice in Resources/Game"},
        {"twice, differing in case",
         "<Resources><Models>" + Entry("skin_Candy_sm") + Entry("skin_candy_SM") + "</Models></Resources>", false,
         "\"skin_candy_SM\""},
        {"once in each of two skin groups",
         "<Resources><skin_a>" + Entry("brick_anim") + "</skin_a><skin_b>" + Entry("brick_anim") +
             "</skin_b></Resources>",
         true, ""},
        {"across the lists the loading screen merges",
         "<Resources><UI>" + Entry("panel") + "</UI><Models>" + Entry("Panel") + "</Models></Resources>", false,
         "the loading screen's lists"},
        {"a group beside an entry of its own",
         "<Resources><Models>" + Entry("m") + "</Models><Brick>" + Entry("b") +
             "<Resource type=\"group\" name=\"g\" path=\"Resources/Models\"/></Brick></Resources>",
         true, ""},
        {"not XML", "no markup at all", false, "does not parse"},
        {"empty", "", false, "does not parse"},
    };
    // Input that is empty or not XML must be refused too, not pass as a list without repeats.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // The error is printed when the verdict is wrong, which shows why a sound list was
        // refused.
        EXPECT_EQ(Content::CheckResourceList(Bytes(c.xml), error), c.ok) << error;
        if (!c.ok) {
            // The message must name the culprit, so a refusal for another reason does not pass.
            EXPECT_NE(error.find(c.named), std::string::npos) << error;
        }
    }
}

}  // namespace
