// The wave builder: reading the tuning attributes, the pattern texts, the
// generated runs, the chance variations and the stacking of blocks.
#include "gameplay/grid_waves.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "foundation/rng.h"
#include "foundation/xml_parser.h"

namespace {

typedef GridWaves::Slot Slot;

XMLParser Parse(const std::wstring& text) { return XMLParser(CString<wchar_t>(text.c_str())); }

// A builder over a document, seeded the same every time.
class WaveFixture : public ::testing::Test {
protected:
    // The generator and the gold switch are globals shared by the tests, so both are set before
    // each one. Tests that loop over seeds set the key again themselves. TearDown puts gold back
    // off, which is why a test may change bGoldEnabled without restoring it.
    void SetUp() override {
        g_rngWave.SetKey(1234u);
        bGoldEnabled = true;
    }
    void TearDown() override { bGoldEnabled = false; }

    // The builder is given the address of the member doc, so the document must live as long as the
    // builder uses it. A test may call Load twice; look nodes up again afterwards, because the old
    // tree has been replaced.
    void Load(const std::wstring& text) {
        doc = Parse(text);
        builder.SetTuning(&doc);
    }
    // Builds the first wave element below path, from a zero wave plus the
    // path's own attributes.
    void Build(const wchar_t* path, const wchar_t* wavePath) {
        GridWaves::Wave wave;
        GridWaves::ClearWave(wave);
        // Order matters: the mode's attributes go in first and the wave element's are laid over
        // them. With space 0.5 on the mode and 0.25 on the wave, the result is 0.25; what the wave
        // leaves out keeps the mode's value.
        builder.InitWave(doc.FindNode(path), wave);
        const XMLNode* node = doc.FindNode(wavePath);
        builder.InitWave(node, wave);
        // The new wave replaces what slots held, so repeated builds in a seed loop do not pile up.
        // Pointers got from At() before a rebuild must not be used after it.
        builder.CreateWave(node, wave, slots);
    }
    // Each comparison adds 0 or 1. BRICK_BLANK and BRICK_EMPTY are separate types and are counted
    // apart.
    int CountType(BrickType t) const {
        int n = 0;
        for (int i = 0; i < slots.Count(); ++i) n += slots[i].type == t;
        return n;
    }
    // Rows go up by two per line of bricks, so lines sit at rows 0, 2, 4 and so on. An odd row
    // finds nothing in the waves built here and gives null.
    const Slot* At(int row, int col) const {
        for (int i = 0; i < slots.Count(); ++i)
            if (slots[i].row == row && slots[i].col == col) return &slots[i];
        return nullptr;
    }
    // An empty array also gives 0, the same as a single line, so check the slot count first.
    int HighestRow() const {
        int r = 0;
        for (int i = 0; i < slots.Count(); ++i) r = slots[i].row > r ? slots[i].row : r;
        return r;
    }

    XMLParser doc;
    GridWaves builder;
    Nox::Array<Slot> slots;
};

TEST_F(WaveFixture, PatternTextMakesCellsAndItsLastLineArrivesFirst) {
    Load(L"<Tuning><Arcade><Wave startSpeed='2'><Pattern name='p'/></Wave></Arcade>"
         L"<Patterns><p><V>b, -,\t-  b\r\nB,e,-,g</V></p></Patterns></Tuning>");
    Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
    // Two lines of four cells. Commas, spaces, tabs and the line break only separate cells and
    // make none themselves. A capital letter is the same brick marked fast, as the "B" in the
    // second line shows.
    ASSERT_EQ(slots.Count(), 8);
    // The text's first line is the higher one: it arrives second (row 2).
    struct Cell {
        int row, col;
        BrickType type;
        bool fast;
    } cells[] = {
        {2, 0, BRICK_NORMAL, false}, {2, 1, BRICK_BLANK, false}, {2, 2, BRICK_BLANK, false},
        {2, 3, BRICK_NORMAL, false}, {0, 0, BRICK_NORMAL, true},  {0, 1, BRICK_BOMB, false},
        {0, 2, BRICK_BLANK, false},  {0, 3, BRICK_GOLD, false},
    };
    for (const Cell& c : cells) {
        const Slot* s = At(c.row, c.col);
        ASSERT_NE(s, nullptr) << c.row << "," << c.col;
        EXPECT_EQ(s->type, c.type) << c.row << "," << c.col;
        EXPECT_EQ(s->fast, c.fast) << c.row << "," << c.col;
        // Blank cells carry the wave's speed too, here the startSpeed of 2.
        EXPECT_FLOAT_EQ(s->speed, 2.0f);
    }
}

TEST_F(WaveFixture, UnknownCharactersAreEmptyCells) {
    Load(L"<Tuning><Arcade><Wave><Pattern name='p'/></Wave></Arcade>"
         L"<Patterns><p><V>x . 7 Q</V></p></Patterns></Tuning>");
    Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
    ASSERT_EQ(slots.Count(), 4);
    // These cells are BRICK_EMPTY, not the BRICK_BLANK that "-" gives. They still take up their
    // place in the line, so four characters give four slots.
    EXPECT_EQ(CountType(BRICK_EMPTY), 4);
}

TEST_F(WaveFixture, AttributesInheritFromRootWaveAndBlock) {
    Load(L"<Tuning><Arcade startSpeed='2' space='0.5' fastSpeed='4'>"
         L"<Wave space='0.25'><Group proc='zigzag' stepX='-1' boundsX='7' minRows='1' maxRows='1'/>"
         L"<Group proc='step' boundsX='-2' stepX='1' minRows='1' maxRows='1' space='1'/></Wave>"
         L"</Arcade></Tuning>");
    GridWaves::Wave wave;
    GridWaves::ClearWave(wave);
    builder.InitWave(doc.FindNode(L"Tuning/Arcade"), wave);
    EXPECT_FLOAT_EQ(wave.startSpeed, 2.0f);
    EXPECT_FLOAT_EQ(wave.endSpeed, 3.0f);  // 1.5 x startSpeed when unset
    EXPECT_FLOAT_EQ(wave.speed, 2.0f);
    EXPECT_FLOAT_EQ(wave.fastSpeed, 4.0f);  // the attribute wins over startSpeed
    const XMLNode* waveNode = doc.FindNode(L"Tuning/Arcade/Wave");
    builder.InitWave(waveNode, wave);
    EXPECT_FLOAT_EQ(wave.space, 0.25f);
    // The wave element does not set fastSpeed, so the second InitWave must leave the mode's 4 in
    // place.
    EXPECT_FLOAT_EQ(wave.fastSpeed, 4.0f);

    // A block starts as a copy of the wave's data, so it inherits what it does not set, and
    // reading its own attributes leaves the wave as it was for the next block.
    GridWaves::ProcData zig = wave;
    builder.InitPattern(waveNode->GetSubNodeAt(0), zig);
    EXPECT_EQ(zig.proc, GridWaves::PROC_ZIGZAG);
    // Values out of range are pulled to the nearest limit: boundsX 7 becomes 4 and stepX -1
    // becomes 0. The second group's boundsX -2 becomes 0 in the same way.
    EXPECT_EQ(zig.boundsX, 4);
    EXPECT_FLOAT_EQ(zig.stepX, 0.0f);
    GridWaves::ProcData step = wave;
    builder.InitPattern(waveNode->GetSubNodeAt(1), step);
    EXPECT_EQ(step.proc, GridWaves::PROC_STEP);
    EXPECT_EQ(step.boundsX, 0);
    // The group's own space of 1 wins over the 0.25 copied from the wave.
    EXPECT_FLOAT_EQ(step.space, 1.0f);

    // A group without "proc" has none; a group without "boundsX" gets 4.
    XMLParser bare = Parse(L"<Group proc='spiral'/>");
    GridWaves::ProcData d = wave;
    // Set to something other than 4 beforehand, so that the 4 checked below must come from
    // InitPattern. Unlike space, boundsX is not inherited by a group that leaves it out.
    d.boundsX = 1;
    builder.InitPattern(bare.GetRootNode(), d);
    // "spiral" is not a known run, and an unknown name ends the same way as none at all.
    EXPECT_EQ(d.proc, GridWaves::PROC_NONE);
    EXPECT_EQ(d.boundsX, 4);
    XMLParser other = Parse(L"<Anything/>");
    builder.InitPattern(other.GetRootNode(), d);
    // The element's tag decides here: one that is not a Group is read as a pattern, and the
    // PROC_NONE left in d from the call before is overwritten.
    EXPECT_EQ(d.proc, GridWaves::PROC_PATTERN);
}

TEST_F(WaveFixture, EndSpeedGivenWins) {
    XMLParser p = Parse(L"<Wave startSpeed='2' endSpeed='5'/>");
    GridWaves::Wave wave;
    GridWaves::ClearWave(wave);
    builder.InitWave(p.GetRootNode(), wave);
    // Without the attribute it would be 1.5 x 2 = 3.
    EXPECT_FLOAT_EQ(wave.endSpeed, 5.0f);
}

TEST_F(WaveFixture, BlocksStackFirstBlockFirstWithoutGap) {
    Load(L"<Tuning><Arcade><Wave>"
         L"<Pattern name='two'/><Ignored/><Pattern name='three'/>"
         L"</Wave></Arcade><Patterns>"
         L"<two><V>b b b b  g g g g</V></two>"
         L"<three><V>e e e e  e e e e  e e e e</V></three>"
         L"</Patterns></Tuning>");
    Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
    // Two lines and three lines of four cells make 20 slots at rows 0, 2, 4, 6 and 8. The texts
    // have no line breaks, so lines are cut after four cells, and the element with the unknown tag
    // adds no row.
    ASSERT_EQ(slots.Count(), 20);
    EXPECT_EQ(HighestRow(), 8);
    // The two-line block arrives first, its last text line (gold) first of all.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(At(0, c)->type, BRICK_GOLD);
        EXPECT_EQ(At(2, c)->type, BRICK_NORMAL);
        EXPECT_EQ(At(4, c)->type, BRICK_BOMB);
        EXPECT_EQ(At(8, c)->type, BRICK_BOMB);
    }
}

TEST_F(WaveFixture, CountsAreSharedOutOverBlocks) {
    // Five gold swaps over three one-line blocks: 1, 2, 2 in processing order
    // (the last block of the document first).
    Load(L"<Tuning><Arcade><Wave goldSwap='5' goldSwapChance='1' maxGoldWin='9'>"
         L"<Pattern name='line'/><Pattern name='line'/><Pattern name='line'/>"
         L"</Wave></Arcade><Patterns><line><V>b b b b</V></line></Patterns></Tuning>");
    // The cap of 9 gold lies above the 5 swaps and the chance is 1, so only the sharing decides
    // the result. The counts fit dividing what is left by the blocks left: 5 / 3 = 1, then 4 / 2 =
    // 2, then 2 / 1 = 2.
    Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
    int gold[3] = {0, 0, 0};
    // Each block is one line, so row / 2 is the block's place in the document: rows 0, 2 and 4
    // give 0, 1 and 2.
    for (int i = 0; i < slots.Count(); ++i)
        if (slots[i].type == BRICK_GOLD) ++gold[slots[i].row / 2];
    EXPECT_EQ(gold[0], 2);  // first in the document
    EXPECT_EQ(gold[1], 2);
    EXPECT_EQ(gold[2], 1);  // processed first
}

TEST_F(WaveFixture, GoldNeedsRoomAndPermission) {
    const wchar_t* text =
        L"<Tuning><Arcade><Wave goldSwap='3' goldSwapChance='1' goldAdd='3' goldAddChance='1'>"
        L"<Pattern name='p'/></Wave></Arcade><Patterns><p><V>b b g -</V></p></Patterns></Tuning>";
    // maxGoldWin 0 (unset): no gold is made, but a drawn "g" stays gold.
    Load(text);
    Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
    EXPECT_EQ(CountType(BRICK_GOLD), 1);
    EXPECT_EQ(CountType(BRICK_NORMAL), 2);
    // With false the drawn gold turns into a normal brick, so 2 + 1 = 3. Finishing also turns the
    // blank into an empty cell.
    GridWaves::FinishSlots(slots, false);
    EXPECT_EQ(CountType(BRICK_GOLD), 0);
    EXPECT_EQ(CountType(BRICK_NORMAL), 3);
    EXPECT_EQ(CountType(BRICK_BLANK), 0);
    EXPECT_EQ(CountType(BRICK_EMPTY), 1);

    // Gold disabled: swaps and adds make none even with room.
    bGoldEnabled = false;
    // There is room for five gold, two bricks to swap and two blanks to fill, all at chance 1, so
    // the switch alone is what holds the gold back.
    Load(L"<Tuning><Arcade><Wave maxGoldWin='5' goldSwap='3' goldSwapChance='1' goldAdd='3' goldAddChance='1'>"
         L"<Pattern name='p'/></Wave></Arcade><Patterns><p><V>b b - -</V></p></Patterns></Tuning>");
    Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
    EXPECT_EQ(CountType(BRICK_GOLD), 0);
}

TEST_F(WaveFixture, SwapsAndAddsWalkOneListEach) {
    // Swaps: two bombs, then gold until the four normal bricks are used up.
    Load(L"<Tuning><Arcade><Wave bombSwap='2' bombSwapChance='1' goldSwap='5' goldSwapChance='1' maxGoldWin='9'"
         L" brickAdd='1' brickAddChance='1' bombAdd='1' bombAddChance='1' goldAdd='1' goldAddChance='1'>"
         L"<Pattern name='p'/></Wave></Arcade><Patterns><p><V>b b b b - - - -</V></p></Patterns></Tuning>");
    Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
    int bombsOnBrickLine = 0, goldOnBrickLine = 0;
    for (int i = 0; i < slots.Count(); ++i) {
        if (slots[i].row != 2) continue;  // the text's first line
        bombsOnBrickLine += slots[i].type == BRICK_BOMB;
        goldOnBrickLine += slots[i].type == BRICK_GOLD;
    }
    // Four normal bricks: the bombs take two and leave two for gold. The other three of the five
    // gold swaps find no brick and are dropped; they do not take the bombs back.
    EXPECT_EQ(bombsOnBrickLine, 2);
    EXPECT_EQ(goldOnBrickLine, 2);
    // Adds on the blank line: one brick, one bomb, one gold, one blank left.
    int kinds[12] = {0};
    // Row 0 is the text's last line, the four blanks. Three adds leave 4 - 3 = 1 blank. Had the
    // adds and the swaps shared one list, the counts on the two lines would mix.
    for (int i = 0; i < slots.Count(); ++i)
        if (slots[i].row == 0) ++kinds[slots[i].type];
    EXPECT_EQ(kinds[BRICK_NORMAL], 1);
    EXPECT_EQ(kinds[BRICK_BOMB], 1);
    EXPECT_EQ(kinds[BRICK_GOLD], 1);
    EXPECT_EQ(kinds[BRICK_BLANK], 1);
}

TEST_F(WaveFixture, ZeroChancesChangeNothing) {
    Load(L"<Tuning><Arcade><Wave bombSwap='4' goldSwap='4' maxGoldWin='4' brickAdd='4' fastCount='4'"
         L" mirrorX='0' mirrorY='-1'><Pattern name='p'/></Wave></Arcade>"
         L"<Patterns><p><V>b - - -</V></p></Patterns></Tuning>");
    // The swap, add and fast chances are left out of the text and so stay at the zero ClearWave
    // gives. Many seeds are tried because a zero chance must fail on each draw, not just on a
    // likely one. A mirrored line would show as the brick leaving column 0.
    for (uint32_t seed = 1; seed < 40; ++seed) {
        g_rngWave.SetKey(seed);
        Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
        ASSERT_EQ(slots.Count(), 4);
        EXPECT_EQ(At(0, 0)->type, BRICK_NORMAL);
        EXPECT_FALSE(At(0, 0)->fast);
        EXPECT_EQ(CountType(BRICK_BLANK), 3);
    }
}

TEST_F(WaveFixture, FastMarksBricksOnlyAndFinishKeepsItsSpeed) {
    Load(L"<Tuning><Arcade startSpeed='1' fastSpeed='3'><Wave fastCount='10' fastChance='1'>"
         L"<Pattern name='p'/></Wave></Arcade><Patterns><p><V>b e - .</V></p></Patterns></Tuning>");
    // Ten fast marks are asked for but just two cells can take one, the brick and the bomb. The
    // other eight are dropped and do not fall on the blank or the empty cell.
    Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
    EXPECT_TRUE(At(0, 0)->fast);
    EXPECT_TRUE(At(0, 1)->fast);
    EXPECT_FALSE(At(0, 2)->fast);
    EXPECT_FALSE(At(0, 3)->fast);

    Load(L"<Tuning><Arcade startSpeed='1' fastSpeed='3'><Wave>"
         L"<Pattern name='p'/></Wave></Arcade><Patterns><p><V>b B</V></p></Patterns></Tuning>");
    Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
    // The capital "B" is fast from the text, with no fastCount needed. Finishing overwrites the
    // fastSpeed of a slot that is not fast with its normal speed, so before this call the first
    // brick may still hold the wave's 3.
    GridWaves::FinishSlots(slots, true);
    EXPECT_FLOAT_EQ(At(0, 0)->fastSpeed, 1.0f);  // not fast: one speed all the way
    EXPECT_FLOAT_EQ(At(0, 1)->fastSpeed, 3.0f);
}

TEST_F(WaveFixture, MirrorsFlipColumnsAndRows) {
    Load(L"<Tuning><Arcade><Wave mirrorX='1' mirrorY='1'>"
         L"<Pattern name='p'/></Wave></Arcade><Patterns><p><V>b . . .  . . . e</V></p></Patterns></Tuning>");
    Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
    // Unmirrored the bomb would arrive first, in column 3.
    EXPECT_EQ(At(0, 3)->type, BRICK_NORMAL);
    // Drawn, the brick is at row 2, column 0 and the bomb at row 0, column 3. Mirroring turns
    // column c into 3 - c and swaps the two rows, so the brick ends at (0, 3) and the bomb at (2,
    // 0).
    EXPECT_EQ(At(2, 0)->type, BRICK_BOMB);
}

TEST_F(WaveFixture, ScatterPlacesOneOrTwoBricksPerLine) {
    struct Case {
        int cloneCount;
        // One brick plus its clones: cloneCount 0 gives 1, 1 gives 2 and 3 fills the line. A count
        // of -1 takes away even the first brick.
        int perLine;
    } cases[] = {{0, 1}, {1, 2}, {3, 4}, {-1, 0}};
    for (const Case& c : cases) {
        GridWaves::ProcData d;
        // ProcData is filled by hand here, so zero it first; a field left unset would otherwise be
        // garbage that CreatePattern may read.
        std::memset(&d, 0, sizeof(d));
        d.proc = GridWaves::PROC_SCATTER;
        d.minRows = 6;
        d.maxRows = 6;
        d.cloneCount = c.cloneCount;
        builder.CreatePattern(d, slots);
        ASSERT_EQ(slots.Count(), 24);
        for (int line = 0; line < 6; ++line) {
            int n = 0;
            // Slots come line by line, four to a line, so line * 4 + col finds a cell. As a cell
            // holds one brick, reaching the expected count also shows that clones land in
            // different columns.
            for (int col = 0; col < 4; ++col) n += slots[line * 4 + col].type == BRICK_NORMAL;
            EXPECT_EQ(n, c.perLine) << "cloneCount " << c.cloneCount;
        }
    }
}

// Columns of the single brick on each line, from the first built line (the
// highest row) down.
void RunColumns(const Nox::Array<Slot>& slots, int lines, int* cols) {
    // line runs down while k runs up, so cols[0] is the first built line. cols needs room for
    // "lines" entries, and each line must have its full four slots for the index to hold.
    for (int line = lines - 1, k = 0; line >= 0; --line, ++k) {
        cols[k] = -1;
        for (int c = 0; c < 4; ++c) {
            if (slots[line * 4 + c].type != BRICK_NORMAL) continue;
            // The -1 does two jobs: it marks a line without a brick for the caller, and here it
            // shows that no brick was found on this line before.
            EXPECT_EQ(cols[k], -1) << "two bricks on a line";
            cols[k] = c;
        }
    }
}

TEST_F(WaveFixture, ZigzagTurnsAtItsBounds) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        g_rngWave.SetKey(seed);
        GridWaves::ProcData d;
        std::memset(&d, 0, sizeof(d));
        d.proc = GridWaves::PROC_ZIGZAG;
        d.minRows = d.maxRows = 10;
        d.stepX = 1.0f;
        d.boundsX = 3;
        builder.CreatePattern(d, slots);
        int cols[10];
        RunColumns(slots, 10, cols);
        // Both start outside the columns 0 to 3, so the first line sets them. Comparing the width
        // and not the columns leaves open where on the board the run lies.
        int lo = 4, hi = -1;
        for (int k = 0; k < 10; ++k) {
            ASSERT_GE(cols[k], 0);
            lo = cols[k] < lo ? cols[k] : lo;
            hi = cols[k] > hi ? cols[k] : hi;
            if (k == 0) continue;
            // A run like 0 1 2 1 0 passes. One that stands still while turning, 0 1 2 2 1, does
            // not.
            EXPECT_EQ(std::abs(cols[k] - cols[k - 1]), 1) << "seed " << seed;
        }
        // A bound of 3 columns means a spread of 2. Ten lines are enough to reach both ends from
        // any start: at most one step to the first end and two more to the other.
        EXPECT_EQ(hi - lo, 2) << "a run three columns wide, seed " << seed;
    }
}

TEST_F(WaveFixture, StepRunRestartsAtItsBounds) {
    GridWaves::ProcData d;
    std::memset(&d, 0, sizeof(d));
    d.proc = GridWaves::PROC_STEP;
    d.minRows = d.maxRows = 8;
    d.stepX = 1.0f;
    d.boundsX = 4;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        g_rngWave.SetKey(seed);
        builder.CreatePattern(d, slots);
        int cols[8];
        RunColumns(slots, 8, cols);
        // 0 1 2 3 0 1 2 3 or 3 2 1 0 3 2 1 0
        for (int k = 0; k < 8; ++k) EXPECT_EQ(cols[k], cols[k % 4]);
        // The repeat check alone would also pass for a run stuck in one column. This one makes the
        // first four lines cross the whole board.
        EXPECT_EQ(std::abs(cols[3] - cols[0]), 3);
    }
}

TEST_F(WaveFixture, RandomPicksByWeightAndEmptyRandomAddsNothing) {
    Load(L"<Tuning><Arcade><Wave><Random><Pattern name='b' weight='0'/><Pattern name='e' weight='3'/></Random>"
         L"<Random/></Wave></Arcade><Patterns><b><V>b b b b</V></b><e><V>e e e e</V></e></Patterns></Tuning>");
    for (uint32_t seed = 1; seed < 30; ++seed) {
        g_rngWave.SetKey(seed);
        Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
        // One picked pattern of one line gives four slots; the empty Random beside it adds no
        // line. The zero-weight pattern stands first in the list, and still must not be picked
        // with any seed.
        ASSERT_EQ(slots.Count(), 4);
        EXPECT_EQ(CountType(BRICK_BOMB), 4);
    }
}

TEST_F(WaveFixture, MissingPiecesGiveEmptyWaves) {
    Load(L"<Tuning><Arcade><Wave><Pattern name='nowhere'/><Pattern/></Wave></Arcade>"
         L"<Patterns><empty/></Patterns></Tuning>");
    Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
    EXPECT_EQ(slots.Count(), 0);
    // A null node is allowed and gives an empty wave.
    builder.CreateWave(nullptr, GridWaves::Wave(), slots);
    EXPECT_EQ(slots.Count(), 0);
    EXPECT_EQ(GridWaves::PickArcadeWave(nullptr, 0), nullptr);
    EXPECT_EQ(GridWaves::PickArcadeWave(doc.FindNode(L"Tuning/Patterns/empty"), 0), nullptr);

    // Negative or absurd row counts build a bounded block.
    GridWaves::ProcData d;
    std::memset(&d, 0, sizeof(d));
    d.proc = GridWaves::PROC_SCATTER;
    d.minRows = -5;
    d.maxRows = -1;
    builder.CreatePattern(d, slots);
    EXPECT_EQ(slots.Count(), 0);
    // Without the limit the slot count would be 4 x 2000000000, which does not fit in a 32-bit
    // int.
    d.minRows = d.maxRows = 2000000000;
    builder.CreatePattern(d, slots);
    EXPECT_EQ(slots.Count(), 4 * GridWaves::MAX_BLOCK_LINES);
}

// Rows that run backwards (here minRows from the wave over a block's smaller
// maxRows) make an empty block, whatever the seed, and the block after it
// stacks as if it were not there.
TEST_F(WaveFixture, BackwardRowsMakeAnEmptyBlock) {
    Load(L"<Tuning><Arcade><Wave minRows='5'><Group maxRows='3' singleRand='1'/>"
         L"<Group minRows='1' maxRows='1' singleRand='1'/></Wave></Arcade></Tuning>");
    // The first group sets just maxRows 3 and inherits minRows 5, so its range is backward. The
    // second sets both to 1 and gives the only line, four slots.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        g_rngWave.SetKey(seed);
        Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
        ASSERT_EQ(slots.Count(), 4) << "seed " << seed;
        // Row 0 shows that the empty block took up no height below its neighbour.
        for (int i = 0; i < slots.Count(); ++i) EXPECT_EQ(slots[i].row, 0) << "seed " << seed;
    }
}

// The content build's check finds a block with backward rows as the builder
// would inherit them: from the Arcade and Endless roots but not the Timed
// root, inside a Random, never in a hand-drawn pattern.
TEST(WaveRowsCheck, FindsBackwardRowsAsTheBuilderInheritsThem) {
    struct Case {
        const wchar_t* doc;
        const wchar_t* mode;  // null: nothing found
        // Both count from 1. A block is counted by its place directly under the wave: a Pattern
        // counts although it cannot be at fault, and a Group inside a Random is reported as the
        // Random's place, so 1 and not 2 in the fourth case.
        int wave, block;
    } cases[] = {
        {L"<Tuning><Arcade minRows='5'><Wave><Group maxRows='5'/></Wave><Wave maxRows='4'><Pattern/>"
         L"<Group/></Wave></Arcade></Tuning>",
         L"Tuning/Arcade", 2, 2},
        {L"<Tuning><Endless><Wave/><Wave minRows='3' maxRows='2'><Group/></Wave></Endless></Tuning>",
         L"Tuning/Endless", 2, 1},
        {L"<Tuning><Timed minRows='5'><Wave><Group maxRows='2'/></Wave></Timed></Tuning>", nullptr, 0, 0},
        {L"<Tuning><Timed><Wave><Random><Pattern/><Group minRows='3' maxRows='1'/></Random></Wave></Timed>"
         L"</Tuning>",
         L"Tuning/Timed", 1, 1},
        {L"<Tuning><Tutorial><Wave><Group minRows='2' maxRows='1'/></Wave></Tutorial></Tuning>",
         L"Tuning/Tutorial", 1, 1},
        {L"<Tuning><Arcade><Wave minRows='4' maxRows='1'><Pattern/><Group maxRows='4'/></Wave></Arcade></Tuning>",
         nullptr, 0, 0},
        {L"<Tuning><Arcade><Wave><Group minRows='1' maxRows='1'/></Wave></Arcade></Tuning>", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        const XMLParser doc = Parse(c.doc);
        GridWaves::RowsFault fault = {nullptr, 0, 0};
        // Equal rows are not backward. In the first case minRows 5 meets the first wave's maxRows
        // 5 and passes; the second wave's maxRows 4 fails, and its Group is the second block, so
        // the answer is 2, 2.
        const bool found = GridWaves::FindBackwardRows(doc, fault);
        ASSERT_EQ(found, c.mode != nullptr) << &c - cases;
        // Stop here when nothing is found: the mode is then null, and a wstring must not be made
        // from a null pointer.
        if (!found) continue;
        EXPECT_EQ(std::wstring(fault.mode), std::wstring(c.mode));
        EXPECT_EQ(fault.wave, c.wave);
        EXPECT_EQ(fault.block, c.block);
    }
}

TEST_F(WaveFixture, HugeCountsFinishQuickly) {
    // Counts near the int range that never succeed, runs that step far off the
    // board: the builder stays bounded and keeps every brick on the board.
    Load(L"<Tuning><Arcade><Wave fastCount='2000000000' fastChance='0' bombSwap='2000000000'"
         L" bombSwapChance='0' brickAdd='2147483647' brickAddChance='0'>"
         L"<Group proc='zigzag' stepX='100000000' boundsX='4' cloneX='-2000000000' cloneCount='2147483647'"
         L" minRows='6' maxRows='6'/>"
         L"<Group minRows='3' maxRows='3' doubleRand='1' cloneCount='2147483647'/>"
         L"<Pattern name='p'/></Wave></Arcade><Patterns><p><V>b - b -</V></p></Patterns></Tuning>");
    Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
    // Six, three and one lines of four cells make 40. The clone counts are the largest 32-bit int,
    // so one brick plus its clones would overflow if simply added.
    EXPECT_EQ(slots.Count(), 4 * 6 + 4 * 3 + 4);
    for (int i = 0; i < slots.Count(); ++i) {
        EXPECT_GE(slots[i].col, 0);
        EXPECT_LE(slots[i].col, 3);
    }
}

TEST_F(WaveFixture, ArcadeWavesPickByLevelAndRepeatTheLast) {
    std::wstring text = L"<Tuning><Arcade>";
    for (int level = 1; level <= 10; ++level)
        text += L"<Wave level='" + std::to_wstring(level) + L"' id='" + std::to_wstring(level) + L"'/>";
    text += L"<Wave level='10' levelWeight='0' id='never'/></Arcade></Tuning>";
    Load(text);
    const XMLNode* root = doc.FindNode(L"Tuning/Arcade");
    struct Case {
        int wave;
        const wchar_t* id;
    } cases[] = {{0, L"1"}, {4, L"5"}, {9, L"10"}, {12, L"10"}};
    // Waves count from 0 and levels from 1, so wave 4 picks level 5. Wave 12 would be level 13;
    // the last level there is, 10, stands in for it, and the second level 10 wave has weight 0 and
    // must not come up.
    for (const Case& c : cases) {
        const XMLNode* picked = GridWaves::PickArcadeWave(root, c.wave);
        ASSERT_NE(picked, nullptr) << c.wave;
        EXPECT_STREQ(picked->GetParamValue(L"id"), c.id) << c.wave;
    }
    // A wave without "level" is level 1.
    Load(L"<Tuning><Arcade><Wave id='a'/><Wave level='2' id='b'/></Arcade></Tuning>");
    // Wave 0 wants level 1, so "a" can be picked only if the missing level counts as 1.
    EXPECT_STREQ(GridWaves::PickArcadeWave(doc.FindNode(L"Tuning/Arcade"), 0)->GetParamValue(L"id"), L"a");
}

TEST_F(WaveFixture, LevelWeightsShareThePicks) {
    Load(L"<Tuning><Arcade><Wave id='a' levelWeight='3'/><Wave id='b'/></Arcade></Tuning>");
    const XMLNode* root = doc.FindNode(L"Tuning/Arcade");
    int a = 0;
    const int kTrials = 4000;
    for (int i = 0; i < kTrials; ++i) a += GridWaves::PickArcadeWave(root, 0)->GetParamValue(L"id")[0] == L'a';
    // The weights are 3 and, when unset, 1, so "a" gets 3 / 4 of the picks. Over 4000 picks the
    // share's standard deviation is about 0.007, which leaves the tolerance more than four times
    // that.
    EXPECT_NEAR(double(a) / kTrials, 0.75, 0.03);
}

TEST_F(WaveFixture, SameSeedSameWave) {
    Load(L"<Tuning><Arcade startSpeed='1'><Wave goldSwap='2' goldSwapChance='0.5' maxGoldWin='2' bombSwap='3'"
         L" bombSwapChance='0.5' fastCount='3' fastChance='0.5' mirrorX='0.5' mirrorY='0.5'>"
         L"<Group minRows='3' maxRows='6' singleRand='1' singleProc='1' doubleRand='1' doubleProc='1'/>"
         L"<Random><Pattern name='p'/><Group minRows='2' maxRows='4' doubleProc='1'/></Random>"
         L"<Group minRows='3' maxRows='6' singleProc='1'/></Wave></Arcade>"
         L"<Patterns><p><V>b - b -</V><V>e b - g</V></p></Patterns></Tuning>");
    Nox::Array<Slot> first;
    bool anyDifferent = false;
    for (uint32_t seed = 7; seed < 12; ++seed) {
        g_rngWave.SetKey(seed);
        Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
        first = slots;
        // The first build has moved the generator on, so the key must be set again for the second
        // to draw the same numbers.
        g_rngWave.SetKey(seed);
        Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
        ASSERT_EQ(first.Count(), slots.Count());
        for (int i = 0; i < slots.Count(); ++i) {
            EXPECT_EQ(first[i].type, slots[i].type);
            EXPECT_EQ(first[i].col, slots[i].col);
            EXPECT_EQ(first[i].row, slots[i].row);
            EXPECT_EQ(first[i].fast, slots[i].fast);
        }
        // Without this half, a builder that ignored the generator would pass. One differing pair
        // among the five seeds is enough, because two seeds may happen to build the same wave.
        g_rngWave.SetKey(seed + 100);
        Build(L"Tuning/Arcade", L"Tuning/Arcade/Wave");
        if (slots.Count() != first.Count()) anyDifferent = true;
        for (int i = 0; i < slots.Count() && i < first.Count(); ++i)
            anyDifferent = anyDifferent || slots[i].type != first[i].type || slots[i].col != first[i].col;
    }
    EXPECT_TRUE(anyDifferent);
}

TEST_F(WaveFixture, HeartChanceFallsWithTheWave) {
    Nox::Array<Slot> line;
    for (int c = 0; c < 4; ++c) {
        Slot s = {BRICK_NORMAL, c, 0, false, 1, 1, 0};
        line.Push(s);
    }
    // Both figures fit 0.3 / (1 + 0.1 x wave): about 0.27 for wave 1 and 0.2 for wave 5.
    struct Case {
        int wave;
        double atLeastOne;
    } cases[] = {{1, 0.3 / 1.1}, {5, 0.3 / 1.5}};
    for (const Case& c : cases) {
        int withHearts = 0, most = 0;
        const int kTrials = 6000;
        for (int t = 0; t < kTrials; ++t) {
            // AddHearts changes the slots it is given, so each trial starts from the plain line
            // again; otherwise hearts from earlier trials would add up.
            slots = line;
            int n = builder.AddHearts(slots, c.wave);
            // The return value must be the number of bricks really turned into hearts, not the
            // number wished for.
            EXPECT_EQ(CountType(BRICK_HEART), n);
            withHearts += n > 0;
            most = n > most ? n : most;
        }
        EXPECT_NEAR(double(withHearts) / kTrials, c.atLeastOne, 0.02) << "wave " << c.wave;
        EXPECT_LE(most, 3);
    }
    // Never more hearts than normal bricks.
    Nox::Array<Slot> one;
    Slot s = {BRICK_NORMAL, 0, 0, false, 1, 1, 0};
    one.Push(s);
    for (int t = 0; t < 200; ++t) {
        slots = one;
        EXPECT_LE(builder.AddHearts(slots, 1), 1);
    }
}

TEST_F(WaveFixture, CullEmptyRowsClosesBlankLines) {
    Nox::Array<Slot> s;
    BrickType lines[3][4] = {{BRICK_NORMAL, BRICK_BLANK, BRICK_BLANK, BRICK_BLANK},
                             {BRICK_BLANK, BRICK_BLANK, BRICK_BLANK, BRICK_BLANK},
                             {BRICK_BOMB, BRICK_BLANK, BRICK_BLANK, BRICK_BLANK}};
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 4; ++c) {
            // The lines get rows 0, 2 and 4, as the builder would number them.
            Slot slot = {lines[l][c], c, 2 * l, false, 1, 1, 0};
            s.Push(slot);
        }
    builder.CullEmptyRows(s);
    // The blank line's slots stay in the array as empty cells, so indices do not shift and the
    // third line is still at s[8]. Only its row drops, from 4 to 2.
    EXPECT_EQ(s[4].type, BRICK_EMPTY);
    EXPECT_EQ(s[8].type, BRICK_BOMB);
    EXPECT_EQ(s[8].row, 2);  // moved down into the gap
    EXPECT_EQ(s[0].row, 0);
}

TEST(WavePlacer, RowsStackByTheirOwnSpacing) {
    const float h = 100.0f, cs = 50.0f;
    // The placer remembers the row it is on and the height reached, so slots must be given in
    // rising row order, and a new wave needs its own placer.
    GridWaves::Placer placer(-500.0f, -75.0f);
    Slot a = {BRICK_NORMAL, 0, 0, false, 1, 1, 0.0f};
    Slot b = {BRICK_NORMAL, 3, 2, false, 1, 1, 1.0f};  // one line up, twice the pitch
    Slot c = {BRICK_NORMAL, 1, 2, false, 1, 1, 1.0f};
    Slot d = {BRICK_NORMAL, 2, 4, false, 1, 1, 0.0f};
    Vector3 pa = placer.Place(a, cs, h);
    Vector3 pb = placer.Place(b, cs, h);
    Vector3 pc = placer.Place(c, cs, h);
    Vector3 pd = placer.Place(d, cs, h);
    EXPECT_FLOAT_EQ(pa.x, -75.0f);
    EXPECT_FLOAT_EQ(pa.y, -575.0f);
    // Columns are cs apart from the left edge: -75 + 3 x 50 = 75.
    EXPECT_FLOAT_EQ(pb.x, 75.0f);
    // A step from row 0 to row 2 is one line. Its pitch is h x (1 + space) = 200, so -575 - 200 =
    // -775. Smaller y is higher up and arrives later.
    EXPECT_FLOAT_EQ(pb.y, -775.0f);
    EXPECT_FLOAT_EQ(pc.y, -775.0f);  // same row, same height
    // This row's own space is 0, so it adds a plain 100: -775 - 100 = -875. The wider spacing of
    // the row below is not carried over.
    EXPECT_FLOAT_EQ(pd.y, -875.0f);
}

// The shipped tuning: every mode builds waves with bricks in the board.
class ShippedTuning : public WaveFixture {
protected:
    void SetUp() override {
        // Overriding SetUp hides the base version, so it is called by hand to set the seed and the
        // gold switch.
        WaveFixture::SetUp();
        std::ifstream in(BRICKFALL_SOURCE_DIR "/assets/xml/tuning.xml");
        std::stringstream ss;
        ss << in.rdbuf();
        std::string bytes = ss.str();
        ASSERT_FALSE(bytes.empty());
        // Each byte becomes one wide character, which holds for plain ASCII text. A failed check
        // above ends SetUp, and gtest then skips the test body.
        Load(std::wstring(bytes.begin(), bytes.end()));
    }
    // Counts normal bricks alone; gold, bombs and hearts do not help to reach the least number.
    // The speed check covers blank and empty cells too, since they take the wave's speed as well.
    void CheckSlots(const char* what, int least = 8) {
        int bricks = 0;
        for (int i = 0; i < slots.Count(); ++i) {
            EXPECT_GE(slots[i].col, 0) << what;
            EXPECT_LE(slots[i].col, 3) << what;
            EXPECT_GE(slots[i].row, 0) << what;
            bricks += slots[i].type == BRICK_NORMAL;
            EXPECT_GT(slots[i].speed, 0.0f) << what;
        }
        EXPECT_GE(bricks, least) << what;
    }
};

TEST_F(ShippedTuning, EveryArcadeWaveHasBricksAndSpeedsRise) {
    const XMLNode* root = doc.FindNode(L"Tuning/Arcade");
    ASSERT_NE(root, nullptr);
    float lastStart = 0.0f;
    for (int n = 0; n < 10; ++n) {
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            // n stays below 31, so each pair of wave and seed gets a key of its own.
            g_rngWave.SetKey(seed * 31 + uint32_t(n));
            GridWaves::Wave wave;
            GridWaves::ClearWave(wave);
            builder.InitWave(root, wave);
            const XMLNode* node = GridWaves::PickArcadeWave(root, n);
            ASSERT_NE(node, nullptr);
            builder.InitWave(node, wave);
            builder.CreateWave(node, wave, slots);
            GridWaves::FinishSlots(slots, true);
            std::string what = "arcade wave " + std::to_string(n);
            CheckSlots(what.c_str());
            EXPECT_GT(wave.endSpeed, wave.startSpeed);
            EXPECT_GE(wave.startSpeed, lastStart) << what;
            // Updated after the last seed only, so all five builds of a wave are compared with the
            // wave before and not with each other. Equal start speeds pass.
            if (seed == 5) lastStart = wave.startSpeed;
        }
    }
}

// A brick marked fast must speed up on screen, or the speed lines never show
// and the "fast" missions can never be completed.
TEST_F(ShippedTuning, FastBricksFallFasterOnScreen) {
    const wchar_t* roots[2] = {L"Tuning/Arcade", L"Tuning/Endless"};
    int fast = 0;
    for (const wchar_t* path : roots) {
        const XMLNode* root = doc.FindNode(path);
        ASSERT_NE(root, nullptr);
        // Goes through the wave elements directly and not through PickArcadeWave, so rare waves
        // are checked as well.
        for (int i = 0; i < root->GetSubNodeCount(); ++i) {
            for (uint32_t seed = 1; seed <= 4; ++seed) {
                g_rngWave.SetKey(seed * 17 + uint32_t(i));
                GridWaves::Wave wave;
                GridWaves::ClearWave(wave);
                builder.InitWave(root, wave);
                const XMLNode* node = root->GetSubNodeAt(i);
                builder.InitWave(node, wave);
                builder.CreateWave(node, wave, slots);
                GridWaves::FinishSlots(slots, true);
                for (int k = 0; k < slots.Count(); ++k) {
                    // Empty cells are left out because no brick falls there.
                    if (!slots[k].fast || slots[k].type == BRICK_EMPTY) continue;
                    ++fast;
                    EXPECT_GT(slots[k].fastSpeed, slots[k].speed) << "wave " << i;
                }
            }
        }
    }
    // The check above passes by itself when no brick is marked fast, so this makes sure that it
    // had something to look at.
    EXPECT_GT(fast, 10);
}

TEST_F(ShippedTuning, EndlessAndTimedAreSet) {
    const XMLNode* endless = doc.FindNode(L"Tuning/Endless");
    ASSERT_NE(endless, nullptr);
    ASSERT_GT(endless->GetSubNodeCount(), 0);
    for (int i = 0; i < endless->GetSubNodeCount(); ++i) {
        GridWaves::Wave wave;
        GridWaves::ClearWave(wave);
        builder.InitWave(endless, wave);
        builder.InitWave(endless->GetSubNodeAt(i), wave);
        builder.CreateWave(endless->GetSubNodeAt(i), wave, slots);
        // These slots have not been through FinishSlots, so blanks are still blanks. The lower
        // minimum is the equal of one full line.
        CheckSlots("endless", 4);  // waves follow one another closely
    }
    const XMLNode* timed = doc.FindNode(L"Tuning/Timed");
    ASSERT_NE(timed, nullptr);
    // The limit is required, and must be there before it is read as a number on the next line.
    ASSERT_NE(timed->GetParamValue(L"time"), nullptr);
    EXPECT_GT(Nox::wtof(timed->GetParamValue(L"time")), 5.0);
    EXPECT_GT(timed->GetSubNodeCount(), 0);
}

TEST_F(ShippedTuning, EveryPatternNameExists) {
    // "open" is a stack of nodes still to visit. The node is taken off before its children go on,
    // so the loop ends once the whole tree has been seen, Groups and Randoms included.
    Nox::Array<const XMLNode*> uses, open;
    open.Push(doc.GetRootNode());
    while (open.Count() > 0) {
        const XMLNode* n = open.Last();
        open.Pop();
        if (n->GetName() == L"Pattern") uses.Push(n);
        for (int i = 0; i < n->GetSubNodeCount(); ++i) open.Push(n->GetSubNodeAt(i));
    }
    // With few or no uses found, the loop below would pass without checking anything.
    ASSERT_GT(uses.Count(), 10);
    for (int i = 0; i < uses.Count(); ++i) {
        const wchar_t* name = uses[i]->GetParamValue(L"name");
        ASSERT_NE(name, nullptr);
        std::wstring path = std::wstring(L"Tuning/Patterns/") + name;
        const XMLNode* set = doc.FindNode(path.c_str());
        ASSERT_NE(set, nullptr) << std::string(path.begin(), path.end());
        // A pattern must have at least one child element, since its texts are the children; a name
        // that leads to an empty set would build no lines.
        EXPECT_GT(set->GetSubNodeCount(), 0);
    }
}

}  // namespace
