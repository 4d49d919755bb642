// What a tuning must hold for every round to have bricks, and the list of
// content faults the shell stops on.
#include "shell/content_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "foundation/xml_parser.h"

namespace {

// Parses text as a whole tuning document and returns what CheckTuning leaves in problem; an empty
// string means that no fault was found. The CString is copied into the returned std::string before
// it is destroyed.
std::string Problem(const std::wstring& text) {
    XMLParser doc{CString<wchar_t>(text.c_str())};
    CString<char> problem;
    CheckTuning(doc, problem);
    return problem.c_str();
}

const std::wstring kGroup = L"<Group minRows=\"2\" maxRows=\"2\" singleRand=\"1\"/>";
// Built from kGroup during start-up. Objects in one source file are initialised in the order of
// their definitions, so kGroup has to stay above this line.
const std::wstring kEndless = L"<Endless><Wave>" + kGroup + L"</Wave></Endless>";

}  // namespace

TEST(ContentCheckTest, TuningTable) {
    struct Case {
        const char* name;
        std::wstring arcade;  // the Arcade element's content
        std::wstring rest;    // what follows it in "Tuning"
        const char* problem;  // part of the problem; null: the tuning holds
    } cases[] = {
        {"one wave a mode", L"<Wave>" + kGroup + L"</Wave>", kEndless, nullptr},
        {"levels 1 and 2, the last repeats",
         L"<Wave level=\"1\">" + kGroup + L"</Wave><Wave level=\"2\">" + kGroup + L"</Wave>", kEndless, nullptr},
        {"a pattern of a known set",
         L"<Wave><Pattern name=\"p\"/></Wave>", kEndless + L"<Patterns><p><P>b - - -</P></p></Patterns>", nullptr},
        {"a random choice with a group", L"<Wave><Random><Group/></Random></Wave>", kEndless, nullptr},
        {"no Arcade waves", L"", kEndless, "no Arcade waves"},
        {"no Endless", L"<Wave>" + kGroup + L"</Wave>", L"", "no Endless waves"},
        {"a level left out", L"<Wave level=\"1\">" + kGroup + L"</Wave><Wave level=\"3\">" + kGroup + L"</Wave>",
         kEndless, "Arcade level 2 has no wave"},
        {"a wave without blocks", L"<Wave startSpeed=\"1\"/>", kEndless, "Arcade wave element 1 gives no bricks"},
        {"an unknown pattern set", L"<Wave><Pattern name=\"gone\"/></Wave>", kEndless, "\"gone\""},
        {"an empty random choice", L"<Wave><Random/></Wave>", kEndless, "gives no bricks"},
        {"an Endless wave without blocks", L"<Wave>" + kGroup + L"</Wave>", L"<Endless><Wave/></Endless>",
         "Endless wave element 1"},
    };
    for (const Case& c : cases) {
        // An empty rest leaves the Endless element out altogether, while an empty arcade still
        // gives an Arcade element with nothing in it.
        std::string got = Problem(L"<Tuning><Arcade>" + c.arcade + L"</Arcade>" + c.rest + L"</Tuning>");
        if (!c.problem) {
            EXPECT_EQ(got, "") << c.name;
        } else {
            // A part of the message is enough here, so the wording around it may change; a tuning
            // that holds must give exactly the empty string.
            EXPECT_NE(got.find(c.problem), std::string::npos) << c.name << ": " << got;
        }
    }
}

TEST(ContentCheckTest, TheShippedTuningHolds) {
    std::ifstream in(BRICKFALL_SOURCE_DIR "/assets/xml/tuning.xml", std::ios::binary);
    ASSERT_TRUE(in);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each byte becomes one wide character, which is right for ASCII alone: a character of several
    // UTF-8 bytes would be split.
    std::wstring text(bytes.begin(), bytes.end());  // ASCII
    EXPECT_EQ(Problem(text), "");
}

TEST(ContentCheckTest, FaultsAreKeptOnceEachInOrder) {
    // The list of faults is shared by the process, so the test empties it before and after its own
    // reports.
    ClearContentFaults();
    EXPECT_FALSE(HasContentFault());
    ReportContentFault("b");
    ReportContentFault("a");
    ReportContentFault("b");
    ReportContentFault("");
    ReportContentFault(nullptr);
    // Five reports leave two entries: the second "b" is a repeat, and the empty and null texts are
    // ignored. The order is that of the first report, not alphabetical.
    ASSERT_EQ(GetContentFaults().Count(), 2);
    EXPECT_STREQ(GetContentFaults()[0].c_str(), "b");
    EXPECT_STREQ(GetContentFaults()[1].c_str(), "a");
    ClearContentFaults();
    EXPECT_FALSE(HasContentFault());
}
