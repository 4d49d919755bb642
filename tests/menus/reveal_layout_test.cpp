// The unlock reveal at 768 x 1024 with the built content, settled on its
// stage: the whole heading, the brick's name and "Unlocked", OK, share and
// the share thumbnail on screen and apart (the thumbnail beside the SHARE
// label, not over it).
#include "tests/menus/real_game.h"

#include "gameplay/pause_menu.h"
#include "menus/brick_unlock.h"

namespace {

using layout::Named;
using layout::Rect;

struct RevealLayout : realgame::RealGameTest {};

TEST_F(RevealLayout, TheRevealShowsItsWholeHeadingAndEveryPartApart) {
    Frames(5);  // the session has loaded the records
    EditStats([](StatData& s) {
        s.rounds[MODE_ARCADE] = 1;
        s.bestWave = 10;  // all ten waves: the arcade brick unlocks at the menu
    });
    ToMenu();
    BrickUnlock& reveal = UI::pMenuUI->GetBrickUnlock();
    ASSERT_EQ(reveal.GetState(), BrickUnlock::STATE_SHOWN) << "no reveal";
    ASSERT_TRUE(FramesUntil([&] { return reveal.IsCaptured(); }, 200));
    Frames(60);  // the thumbnail's glide
    Redraw();
    Keep("reveal");
    layout::View v = GameView();
    ShareImage* thumb = Child<ShareImage>(reveal);
    ASSERT_NE(thumb, nullptr) << "no share thumbnail";
    std::vector<Named> parts = {
        {"heading", layout::DrawnCopy(reveal.GetHeader(), v)},
        {"name", layout::DrawnCopy(reveal.GetName(), v)},
        {"Unlocked", layout::DrawnCopy(reveal.GetLabel(), v)},
        {"OK button", VisibleElement(reveal.GetOkButton())},
        {"share button", VisibleElement(reveal.GetShareButton())},
    };
    Rect thumbnail = VisibleElement(*thumb);
    layout::ExpectOnScreen(parts, v, -2.0f);
    layout::ExpectOnScreen({{"share thumbnail", thumbnail}}, v, -2.0f);
    layout::ExpectApart(parts);
    // The thumbnail settles against the share button's corner, under it.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        EXPECT_FALSE(parts[i].rect.Overlaps(thumbnail, 1.0f)) << parts[i].name << " under the thumbnail";
    Cover share = Covering(reveal.GetShareButton(), *thumb);
    EXPECT_GT(share.shown, 1000);
    EXPECT_LT(share.covered, share.shown / 50) << share.covered << " of " << share.shown
                                               << " pixels of the share button lie under the thumbnail";
    // The heading is a whole sentence: it ends with a full stop or "!".
    const CString<wchar_t>& heading = reveal.GetHeader().GetText();
    ASSERT_GT(heading.GetLength(), 0);
    const wchar_t last = heading[heading.GetLength() - 1];
    EXPECT_TRUE(last == L'!' || last == L'.') << "the heading reads as cut off";
}

}  // namespace
