/*
 * Builds waves for a four-column board from tuning XML, with chance drawn from g_rngWave. InitWave
 * and InitPattern overwrite just the values an element names, so mode root, wave and block can be
 * laid over one another. CreateWave takes the blocks in turn, settles their parameters, fills
 * blockSlots from a drawn pattern or a generated run, varies them in ProcessPattern and stacks the
 * result. Several methods refill the shared scratch list, so its contents must not be relied on
 * across calls. The order and number of draws decide which wave a seed gives, so moving a draw
 * changes the waves.
 */
#include "gameplay/grid_waves.h"

#include <cmath>
#include <cstring>
#include <cwchar>

#include "foundation/rng.h"
#include "foundation/string_functions.h"
#include "foundation/xml_node.h"
#include "foundation/xml_parser.h"

namespace {

// Run shapes of a generated block: the bag favours the middle offsets.
const int kShapeBag[12] = {0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 4};
// Columns a run moves per line, indexed by a value from the bag. 0 gives a straight column, and
// 0.5 changes column on every second line.
const float kShapeOffsets[5] = {0.0f, 0.5f, 1.0f, 2.0f, 3.0f};

bool NameIs(const XMLNode* node, const wchar_t* name) { return node->GetName() == name; }

// A missing attribute leaves out untouched. Inheritance rests on this: the caller passes a value
// already filled from the wave or mode root, and it survives unless the element names its own.
void ReadInt(const XMLNode* node, const wchar_t* name, int& out) {
    const wchar_t* v = node->GetParamValue(name);
    if (v) out = Nox::wtoi(v);
}

void ReadFloat(const XMLNode* node, const wchar_t* name, float& out) {
    const wchar_t* v = node->GetParamValue(name);
    if (v) out = float(Nox::wtof(v));
}

float ReadFloatOr(const XMLNode* node, const wchar_t* name, float fallback) {
    float v = fallback;
    ReadFloat(node, name, v);
    return v;
}

// CreateWave skips children with other names, and they take no part in sharing the counts.
bool IsBlock(const XMLNode* node) {
    return NameIs(node, L"Random") || NameIs(node, L"Group") || NameIs(node, L"Pattern");
}

// Blank and empty both show no brick, but they differ while building: ProcessPattern may fill a
// blank cell, while an empty one stays open.
bool IsBrick(BrickType t) { return t != BRICK_EMPTY && t != BRICK_BLANK; }

// Gives 0 for an empty list as well as for a single line at row 0, so CreateWave checks the slot
// count separately before it stacks.
int HighestRow(const Nox::Array<GridWaves::Slot>& slots) {
    int r = 0;
    for (int i = 0; i < slots.Count(); ++i)
        if (slots[i].row > r) r = slots[i].row;
    return r;
}

// This block's part of a count shared over n blocks; the parts add up to c.
int Share(int c, int a, int n) {
    // Widened so that the products cannot overflow an int. Sharing 5 over 3 blocks gives 5/3 = 1,
    // then 10/3 - 5/3 = 2, then 15/3 - 10/3 = 2.
    long long whole = c;
    return int(whole * (a + 1) / n - whole * a / n);
}

// A block never holds more cells than this, so more tries than this cannot
// all succeed; a huge count in the data must not spin the builder.
const int kMaxTries = 4 * GridWaves::MAX_BLOCK_LINES * 4;
// A negative count passes through unchanged, and the loops that use it then run zero times.
int Tries(int count) { return count > kMaxTries ? kMaxTries : count; }

bool IsSeparator(wchar_t c) { return c == L',' || c == L' ' || c == L'\r' || c == L'\n' || c == L'\t'; }

const int kSlotsRoom = 256;  // cells of a wave, with room to spare
const int kPathRoom = 64;    // "Tuning/Patterns/" and a pattern's name

}  // namespace

GridWaves::GridWaves() : tuning(nullptr) {
    ClearWave(currentWave);
    std::memset(&lastBlock, 0, sizeof(lastBlock));
    // Room for the largest waves and pattern names up front: a long Endless
    // round grows its waves as it goes and must not allocate for them.
    waveSlots.EnsureCapacity(kSlotsRoom);
    // CreateWave refills this list for each block, so its room is reused from one block to the
    // next.
    blockSlots.EnsureCapacity(kSlotsRoom);
    ReserveLength(pathScratch, kPathRoom);
}

// Zero is a working default: ChanceTest fails at chance 0, counts of 0 add nothing, and proc 0 is
// PROC_NONE. It must run before the first InitWave, which leaves unnamed values as they were.
void GridWaves::ClearWave(Wave& wave) { std::memset(&wave, 0, sizeof(wave)); }

void GridWaves::InitWave(const XMLNode* node, Wave& wave) {
    if (!node) return;
    // A start speed resets the speeds that go with it, even ones inherited from the mode root.
    // With startSpeed 4, speed and fastSpeed become 4 and endSpeed 6. The reads of endSpeed and
    // fastSpeed come afterwards, so that values named on the same element win.
    const wchar_t* start = node->GetParamValue(L"startSpeed");
    if (start) {
        float v = float(Nox::wtof(start));
        wave.speed = v;
        wave.fastSpeed = v;
        wave.startSpeed = v;
        wave.endSpeed = 1.5f * v;
    }
    ReadFloat(node, L"endSpeed", wave.endSpeed);
    InitPattern(node, wave);
}

// Runs for mode roots and waves as well as for blocks. CreateWave has already put this block's
// share of the wave's counts into d, and a count named on the block replaces that share outright.
void GridWaves::InitPattern(const XMLNode* node, ProcData& d) {
    if (!node) return;
    ReadInt(node, L"minRows", d.minRows);
    ReadInt(node, L"maxRows", d.maxRows);
    ReadFloat(node, L"space", d.space);
    ReadFloat(node, L"fastSpeed", d.fastSpeed);
    ReadInt(node, L"maxGoldWin", d.maxGoldWin);
    ReadFloat(node, L"singleRand", d.singleRand);
    ReadFloat(node, L"singleProc", d.singleProc);
    ReadFloat(node, L"doubleRand", d.doubleRand);
    ReadFloat(node, L"doubleProc", d.doubleProc);
    ReadInt(node, L"fastCount", d.fastCount);
    ReadFloat(node, L"fastChance", d.fastChance);
    ReadInt(node, L"goldAdd", d.goldAdd);
    ReadFloat(node, L"goldAddChance", d.goldAddChance);
    ReadInt(node, L"goldSwap", d.goldSwap);
    ReadFloat(node, L"goldSwapChance", d.goldSwapChance);
    ReadInt(node, L"bombAdd", d.bombAdd);
    ReadFloat(node, L"bombAddChance", d.bombAddChance);
    ReadInt(node, L"bombSwap", d.bombSwap);
    ReadFloat(node, L"bombSwapChance", d.bombSwapChance);
    ReadInt(node, L"brickAdd", d.brickAdd);
    ReadFloat(node, L"brickAddChance", d.brickAddChance);
    ReadFloat(node, L"mirrorX", d.mirrorX);
    ReadFloat(node, L"mirrorY", d.mirrorY);
    // Anything but a Group stops here, waves and mode roots included, so the run shape below is
    // read from Group elements alone.
    if (!NameIs(node, L"Group")) {
        d.proc = PROC_PATTERN;
        return;
    }
    const wchar_t* proc = node->GetParamValue(L"proc");
    // The copy taken from the wave carries PROC_PATTERN, so it has to be cleared. A group with no
    // known generator stays at PROC_NONE, which tells CreateWave to call ChooseStyle.
    d.proc = PROC_NONE;
    if (proc && std::wcscmp(proc, L"zigzag") == 0) d.proc = PROC_ZIGZAG;
    if (proc && std::wcscmp(proc, L"step") == 0) d.proc = PROC_STEP;
    ReadFloat(node, L"stepX", d.stepX);
    if (d.stepX < 0.0f) d.stepX = 0.0f;
    // The bounds start from the full board rather than from an inherited value. The clamp to 0..4
    // keeps the width arithmetic in CreatePattern within the board.
    d.boundsX = 4;
    ReadInt(node, L"boundsX", d.boundsX);
    if (d.boundsX < 0) d.boundsX = 0;
    if (d.boundsX > 4) d.boundsX = 4;
    ReadInt(node, L"cloneX", d.cloneX);
    ReadInt(node, L"cloneCount", d.cloneCount);
}

namespace {

// The roots whose waves the builder reads; Arcade and Endless lend their own
// attributes to every wave, Timed and the tutorial do not.
struct ModeRoot {
    const wchar_t* path;
    bool lendsAttributes;
};
const ModeRoot kModeRoots[] = {
    {L"Tuning/Arcade", true}, {L"Tuning/Endless", true}, {L"Tuning/Timed", false}, {L"Tuning/Tutorial", false}};

}  // namespace

// Repeats the inheritance of CreateWave without drawing random numbers or loading patterns, so a
// check does not disturb the wave sequence. The fault is written only when the result is true.
bool GridWaves::FindBackwardRows(const XMLParser& doc, RowsFault& fault) {
    GridWaves builder;
    for (const ModeRoot& m : kModeRoots) {
        const XMLNode* root = doc.FindNode(m.path);
        if (!root) continue;
        Wave base;
        ClearWave(base);
        if (m.lendsAttributes) builder.InitWave(root, base);
        for (int w = 0; w < root->GetSubNodeCount(); ++w) {
            const XMLNode* waveNode = root->GetSubNodeAt(w);
            // Each wave starts from a fresh copy of the base, so that attributes of one wave do
            // not leak into the next.
            Wave wave = base;
            builder.InitWave(waveNode, wave);
            for (int b = 0; b < waveNode->GetSubNodeCount(); ++b) {
                const XMLNode* block = waveNode->GetSubNodeAt(b);
                // A Random block may become any of its children.
                const bool random = NameIs(block, L"Random");
                const int choices = random ? block->GetSubNodeCount() : 1;
                for (int k = 0; k < choices; ++k) {
                    const XMLNode* node = random ? block->GetSubNodeAt(k) : block;
                    // Row limits matter to generated blocks alone; a drawn pattern takes its line
                    // count from its text.
                    if (!NameIs(node, L"Group")) continue;
                    ProcData d = wave;
                    builder.InitPattern(node, d);
                    if (d.minRows <= d.maxRows) continue;
                    fault.mode = m.path;
                    // Counts every child of the root, so the number matches the position in the
                    // document. The block number likewise includes children that are not blocks.
                    fault.wave = w + 1;
                    fault.block = b + 1;
                    return true;
                }
            }
        }
    }
    return false;
}

// A block without a generator picks one of the four styles by weight, and a
// procedural style its run shape.
void GridWaves::ChooseStyle(ProcData& d) {
    // The order is fixed: 0 and 1 give one brick or run, 2 and 3 give two, and the odd entries are
    // the procedural ones.
    float w[4] = {d.singleRand, d.singleProc, d.doubleRand, d.doubleProc};
    float sum = w[0] + w[1] + w[2] + w[3];
    // With no weights, proc stays PROC_NONE and CreatePattern makes blank lines, which the add
    // steps of ProcessPattern can still fill.
    if (sum <= 0.0f) return;
    float rest = g_rngWave.GenerateF32() * sum;
    int style = -1;
    // Walks the weights until the draw is used up. With weights 1, 1, 2, 0 and a draw of 0.6, rest
    // goes 2.4, 1.4, 0.4 and stops at style 2, a scatter of two bricks per line.
    for (int j = 0; j < 4; ++j) {
        if (rest <= w[j]) {
            style = j;
            break;
        }
        rest -= w[j];
    }
    if (style < 0) return;
    d.cloneCount = (style >= 2) ? 1 : 0;
    if (style == 0 || style == 2) {
        d.proc = PROC_SCATTER;
        return;
    }
    d.proc = (g_rngWave.GenerateF32() < 0.5f) ? PROC_STEP : PROC_ZIGZAG;
    if (d.cloneCount == 0) {
        int v = kShapeBag[g_rngWave.GenerateU32(0, 11)];
        d.stepX = kShapeOffsets[v];
        // The smallest bounds that leave room for one step: 0.5 and 1 give 2, 2 gives 3 and 3
        // gives 4. The two widest shapes take exactly this value; the others draw from it up to 4.
        int low = int(std::floor(d.stepX + 0.5f)) + 1;
        d.boundsX = (v >= 3) ? low : int(g_rngWave.GenerateU32(uint32_t(low), 4));
        return;
    }
    // The second run lies one to three columns away. A negative value makes CreatePattern send it
    // the opposite way to the first.
    d.cloneX = int(g_rngWave.GenerateRand() % 3) + 1;
    if (g_rngWave.GenerateRand() & 1) d.cloneX = -d.cloneX;
    // Double runs use just the shapes that move at most one column per line. The last three bag
    // entries are stepped over and wrap round to index 0, so the straight shape gets 4 of the 12
    // outcomes.
    int index = int(g_rngWave.GenerateU32(0, 11));
    while (kShapeBag[index] >= 3) index = (index + 1) % 12;
    d.stepX = kShapeOffsets[kShapeBag[index]];
    int low = int(std::floor(d.stepX + 0.5f)) + 1;
    d.boundsX = int(g_rngWave.GenerateU32(uint32_t(low), 4));
}

// Replaces the contents of slots; a null node leaves it empty. On return, row 0 belongs to the
// first block in the document that gave any slots.
void GridWaves::CreateWave(const XMLNode* node, const Wave& wave, Nox::Array<Slot>& slots) {
    slots.RemoveAll();
    if (!node) return;
    int n = 0;
    for (int i = 0; i < node->GetSubNodeCount(); ++i)
        if (IsBlock(node->GetSubNodeAt(i))) ++n;
    for (int a = 0; a < n; ++a) {
        // Blocks are built from the last in the document to the first.
        const XMLNode* block = nullptr;
        // Finds the block at position a counted from the end, passing over children that are not
        // blocks.
        for (int i = node->GetSubNodeCount() - 1, seen = 0; i >= 0; --i) {
            if (!IsBlock(node->GetSubNodeAt(i))) continue;
            if (seen++ == a) {
                block = node->GetSubNodeAt(i);
                break;
            }
        }
        // Each block starts from the wave's values again, so one block's attributes do not affect
        // another.
        ProcData data = wave;
        data.fastCount = Share(wave.fastCount, a, n);
        data.goldAdd = Share(wave.goldAdd, a, n);
        data.goldSwap = Share(wave.goldSwap, a, n);
        data.bombAdd = Share(wave.bombAdd, a, n);
        data.bombSwap = Share(wave.bombSwap, a, n);
        data.brickAdd = Share(wave.brickAdd, a, n);

        if (NameIs(block, L"Random")) {
            float r = g_rngWave.GenerateF32();
            float total = 0.0f;
            // Weights are summed first, then the first child whose running sum reaches the drawn
            // part is taken. With weights 1 and 3 and a draw of 0.5 the target is 2, so the second
            // child wins. A Random without children adds no block.
            for (int i = 0; i < block->GetSubNodeCount(); ++i)
                total += ReadFloatOr(block->GetSubNodeAt(i), L"weight", 1.0f);
            const XMLNode* picked = nullptr;
            float running = 0.0f;
            for (int i = 0; i < block->GetSubNodeCount() && !picked; ++i) {
                running += ReadFloatOr(block->GetSubNodeAt(i), L"weight", 1.0f);
                if (running >= r * total) picked = block->GetSubNodeAt(i);
            }
            if (!picked) continue;
            block = picked;
        }
        InitPattern(block, data);
        // A group naming its generator keeps it and its run shape.
        if (data.proc == PROC_NONE) ChooseStyle(data);
        lastBlock = data;

        // Taken before the loop pushes anything, so all slots of the block move by the same
        // amount. A block landing on highest row 6 starts at row 8, one full line further; the
        // first one stays at 0.
        bool stacked = slots.Count() > 0;
        int base = HighestRow(slots);
        if (data.proc == PROC_PATTERN)
            LoadPattern(block, data, blockSlots);
        else
            CreatePattern(data, blockSlots);
        ProcessPattern(data, blockSlots);
        for (int i = 0; i < blockSlots.Count(); ++i) {
            Slot s = blockSlots[i];
            if (stacked) s.row += base + 2;
            slots.Push(s);
        }
    }
    // Turns the whole stack over. The block built last, which stands first in the document, moves
    // to the low rows and arrives first, and within a block the last line comes before the ones
    // above it.
    int top = HighestRow(slots);
    for (int i = 0; i < slots.Count(); ++i) slots[i].row = top - slots[i].row;
}

// Leaves slots empty when there is no tuning document, no such pattern or no variant under it.
// Otherwise one variant is drawn, with equal treatment of all children.
void GridWaves::LoadPattern(const XMLNode* node, const ProcData& d, Nox::Array<Slot>& slots) {
    slots.RemoveAll();
    if (!node || !tuning) return;
    const wchar_t* name = node->GetParamValue(L"name");
    pathScratch = L"Tuning/Patterns/";
    if (name) pathScratch += name;
    const XMLNode* set = tuning->FindNode(pathScratch.c_str());
    if (!set || set->GetSubNodeCount() < 1) return;
    const XMLNode* variant = set->GetSubNodeAt(int(g_rngWave.GenerateU32(0, uint32_t(set->GetSubNodeCount() - 1))));
    const wchar_t* text = variant->GetValue().c_str();
    int token = 0;
    // Reads separated tokens in rows of four, and the first character alone decides the cell. Line
    // breaks are plain separators, so the count sets the position: the sixth token, index 5, lands
    // in column 1, row 2.
    for (const wchar_t* p = text; *p;) {
        if (IsSeparator(*p)) {
            ++p;
            continue;
        }
        Slot s;
        s.col = token % 4;
        s.row = 2 * (token / 4);
        s.speed = d.speed;
        s.fastSpeed = d.fastSpeed;
        s.space = d.space;
        s.fast = (*p == L'B' || *p == L'E' || *p == L'G');
        // A dash is a blank that the add steps may fill, while an unknown character becomes an
        // empty cell that they leave alone. Capitals mark the same kinds as fast.
        switch (*p) {
            case L'-': s.type = BRICK_BLANK; break;
            case L'b': case L'B': s.type = BRICK_NORMAL; break;
            case L'e': case L'E': s.type = BRICK_BOMB; break;
            case L'g': case L'G': s.type = BRICK_GOLD; break;
            default: s.type = BRICK_EMPTY; break;
        }
        slots.Push(s);
        ++token;
        while (*p && !IsSeparator(*p)) ++p;
    }
}

void GridWaves::CreatePattern(const ProcData& d, Nox::Array<Slot>& slots) {
    slots.RemoveAll();
    // Bad data makes an empty or bounded block: negative counts, huge ones,
    // or rows that run backwards (a wrapped range would give 512 lines).
    uint32_t lo = d.minRows < 0 ? 0u : uint32_t(d.minRows);
    uint32_t hi = d.maxRows < 0 ? 0u : uint32_t(d.maxRows);
    int lines = lo > hi ? 0 : int(g_rngWave.GenerateU32(lo, hi));
    if (lines > MAX_BLOCK_LINES) lines = MAX_BLOCK_LINES;
    for (int line = 0; line < lines; ++line) {
        // Cells are pushed line by line, four to a line, so that slots[line * 4 + column] finds a
        // cell below. Rows go up by 2 because they count half lines.
        for (int c = 0; c < 4; ++c) {
            Slot s;
            s.type = BRICK_BLANK;
            s.col = c;
            s.row = 2 * line;
            s.fast = false;
            s.speed = d.speed;
            s.fastSpeed = d.fastSpeed;
            s.space = d.space;
            slots.Push(s);
        }
    }
    if (d.proc == PROC_SCATTER) {
        // Shuffling the four column numbers and taking the first few keeps the bricks of a line in
        // different columns.
        scratch.RemoveAll();
        for (int c = 0; c < 4; ++c) scratch.Push(c);
        for (int line = lines - 1; line >= 0; --line) {
            ShuffleArray(g_rngWave, scratch, 7);
            // Beyond four the cycle only revisits the same columns.
            int perLine = d.cloneCount >= 3 ? 4 : d.cloneCount + 1;
            for (int k = 0; k < perLine; ++k) slots[line * 4 + scratch[k % 4]].type = BRICK_NORMAL;
        }
        return;
    }

    // Wide integers keep large clone values from overflowing before the width is cut to 4. Bounds
    // 2 with cloneX 1 and one clone give 2 + 1 * 2 = 4, the whole board.
    long long copies = (long long)d.cloneCount + 1;
    long long width = d.boundsX;
    if (d.cloneCount >= 1) {
        long long clone = d.cloneX;
        if (clone >= 0) {
            width = d.boundsX + clone * copies;
        } else {
            width = -clone * copies;
            if (width < d.boundsX) width = d.boundsX;
        }
        if (width > 4) width = 4;
    }
    if (width < 0) width = 0;
    // The start column leaves room for the width on one side, then half of the draws mirror it to
    // the other. Width 4 allows just column 0 or 3. The width must already be within 0..4, or the
    // unsigned range would wrap.
    int d0 = int(g_rngWave.GenerateU32(0, uint32_t(4 - int(width))));
    if (double(g_rngWave.GenerateRand()) * (1.0 / 4294967296.0) < 0.5) d0 = 3 - d0;
    if (d.cloneX < 0 && copies > 2) copies = 2;
    int dir;
    // Wide runs head for the farther side and narrow ones turn inward at an edge. Only a narrow
    // run starting in a middle column needs a draw.
    if (d.boundsX > 2) {
        dir = d0 < 2 ? 1 : -1;
    } else if (d0 <= 0) {
        dir = 1;
    } else if (d0 >= 3) {
        dir = -1;
    } else {
        dir = (g_rngWave.GenerateRand() & 1) ? -1 : 1;
    }
    // Leaves after the draws above, so a block without a generator uses them up too. Returning
    // earlier would shift the later draws of a seeded wave.
    if (d.proc == PROC_NONE || lines == 0 || copies <= 0) return;

    struct Run {
        float start;
        float dir;
        float phase;
    };
    enum { MAX_RUNS = 16 };
    Run runs[MAX_RUNS];
    int runCount = copies > MAX_RUNS ? int(MAX_RUNS) : int(copies);
    float step = std::fabs(float(d.cloneX));
    for (int k = 0; k < runCount; ++k) {
        runs[k].dir = float((k > 0 && d.cloneX < 0) ? -dir : dir);
        // Clones are laid out from the start column towards the far side: from column 0 with a
        // step of 2 the second run starts at column 2, from column 3 at column 1.
        runs[k].start = d0 < 2 ? float(d0) + float(k) * step : float(d0) - float(k) * step;
        runs[k].phase = 0.0f;
    }
    // Runs start on the last line because CreateWave turns rows over, which makes it the first to
    // arrive unless mirrorY has reversed the block.
    for (int line = lines - 1; line >= 0; --line) {
        for (int k = 0; k < runCount; ++k) {
            Run& run = runs[k];
            // Kept in float: wild data must not overflow an int on the way.
            float col = std::trunc(run.start) + std::trunc(run.dir * run.phase);
            run.phase += d.stepX;
            if (run.phase >= float(d.boundsX)) {
                // With stepX 1, bounds 3 and a start at column 0 heading right, zigzag visits 0,
                // 1, 2, 1, 0, 1 and step visits 0, 1, 2, 0, 1, 2. On a turn, zigzag starts one
                // step in, so the edge column is not repeated here.
                if (d.proc == PROC_ZIGZAG) {
                    run.dir = -run.dir;
                    run.phase = (run.phase - std::floor(run.phase)) + d.stepX;
                    run.start = col;
                } else {
                    run.phase = 0.0f;
                }
            }
            // A run may leave the board and carry on; its cells outside are dropped. The range
            // test comes before the conversion to int.
            if (col >= 0.0f && col <= 3.0f) slots[line * 4 + int(col)].type = BRICK_NORMAL;
        }
    }
}

// Mirrors first, then swaps, adds and finally picks the fast bricks. Bricks put in by the adds are
// therefore not swapped, but they can be made fast.
void GridWaves::ProcessPattern(const ProcData& d, Nox::Array<Slot>& slots) {
    // Gold already drawn in the pattern counts towards maxGoldWin: with a limit of 2 and one gold
    // cell drawn, swaps and adds together may bring one more.
    int gold = 0;
    for (int i = 0; i < slots.Count(); ++i)
        if (slots[i].type == BRICK_GOLD) ++gold;
    int top = HighestRow(slots);
    if (ChanceTest(g_rngWave.GenerateF32(), d.mirrorX))
        for (int i = 0; i < slots.Count(); ++i) slots[i].col = 3 - slots[i].col;
    if (ChanceTest(g_rngWave.GenerateF32(), d.mirrorY))
        for (int i = 0; i < slots.Count(); ++i) slots[i].row = top - slots[i].row;

    // Swaps turn listed normal bricks into bombs, then gold.
    scratch.RemoveAll();
    for (int i = 0; i < slots.Count(); ++i)
        if (slots[i].type == BRICK_NORMAL) scratch.Push(i);
    ShuffleArray(g_rngWave, scratch, 5);
    // One index runs through both swap loops, so gold cannot land on a slot that just became a
    // bomb. A failed chance uses up a try but not a slot.
    int next = 0;
    for (int t = 0; t < Tries(d.bombSwap) && next < scratch.Count(); ++t)
        if (ChanceTest(g_rngWave.GenerateF32(), d.bombSwapChance)) slots[scratch[next++]].type = BRICK_BOMB;
    // The draw comes before the bGoldEnabled test, so tries are drawn here even with gold off. The
    // goldAdd loop below instead stops without drawing.
    for (int t = 0; t < Tries(d.goldSwap) && next < scratch.Count() && gold < d.maxGoldWin; ++t) {
        if (ChanceTest(g_rngWave.GenerateF32(), d.goldSwapChance) && bGoldEnabled) {
            slots[scratch[next++]].type = BRICK_GOLD;
            ++gold;
        }
    }

    // Adds fill listed blank cells.
    scratch.RemoveAll();
    for (int i = 0; i < slots.Count(); ++i)
        if (slots[i].type == BRICK_BLANK) scratch.Push(i);
    ShuffleArray(g_rngWave, scratch, 5);
    // Bricks, bombs and gold take cells from the same list in this order, so when blanks run
    // short, gold is the first to go without.
    next = 0;
    for (int t = 0; t < Tries(d.brickAdd) && next < scratch.Count(); ++t)
        if (ChanceTest(g_rngWave.GenerateF32(), d.brickAddChance)) slots[scratch[next++]].type = BRICK_NORMAL;
    for (int t = 0; t < Tries(d.bombAdd) && next < scratch.Count(); ++t)
        if (ChanceTest(g_rngWave.GenerateF32(), d.bombAddChance)) slots[scratch[next++]].type = BRICK_BOMB;
    for (int t = 0; t < Tries(d.goldAdd) && next < scratch.Count() && gold < d.maxGoldWin && bGoldEnabled; ++t) {
        if (ChanceTest(g_rngWave.GenerateF32(), d.goldAddChance)) {
            slots[scratch[next++]].type = BRICK_GOLD;
            ++gold;
        }
    }

    scratch.RemoveAll();
    for (int i = 0; i < slots.Count(); ++i)
        if (IsBrick(slots[i].type)) scratch.Push(i);
    ShuffleArray(g_rngWave, scratch, 5);
    next = 0;
    for (int t = 0; t < Tries(d.fastCount) && next < scratch.Count(); ++t)
        if (ChanceTest(g_rngWave.GenerateF32(), d.fastChance)) slots[scratch[next++]].fast = true;
}

// Closes up lines made wholly of blanks by lowering everything after them. Rows must rise along
// the array, since only a step to a higher row ends a line. Call it before FinishSlots, which
// turns the blanks it looks for into empty cells.
void GridWaves::CullEmptyRows(Nox::Array<Slot>& slots) {
    if (slots.Count() == 0) return;
    int lowered = 0;
    int lineStart = 0;
    int lineRow = slots[0].row;
    for (int i = 1; i < slots.Count(); ++i) {
        int row = slots[i].row - lowered;
        if (row > lineRow) {
            // Needs exactly four blanks, so a line with a drawn empty cell is kept. The final line
            // is not tested, as no higher row follows it.
            bool blank = i - lineStart == 4;
            for (int k = lineStart; k < i && blank; ++k) blank = slots[k].type == BRICK_BLANK;
            if (blank) {
                for (int k = lineStart; k < i; ++k) slots[k].type = BRICK_EMPTY;
                // With lines at rows 0, 2 and 4 and the middle one blank, lowered becomes 2 and
                // the third line moves to row 2. The blank cells stay in the array as empty slots.
                lowered += row - lineRow;
                row = lineRow;
            }
            lineStart = i;
            lineRow = row;
        }
        slots[i].row = row;
    }
}

void GridWaves::FinishSlots(Nox::Array<Slot>& slots, bool goldEnabled, bool fixGold) {
    for (int i = 0; i < slots.Count(); ++i) {
        Slot& s = slots[i];
        if (s.type == BRICK_BLANK) s.type = BRICK_EMPTY;
        if (fixGold && s.type == BRICK_GOLD && !goldEnabled) s.type = BRICK_NORMAL;
        // Tested after the type changes above, so gold turned into a normal brick is covered too.
        if (IsBrick(s.type) && !s.fast) s.fastSpeed = s.speed;
    }
}

// Leaves the indices of matching slots in scratch, not the slots themselves, and changes nothing
// in the array.
void GridWaves::TakeSlots(Nox::Array<Slot>& slots, BrickType kind) {
    scratch.RemoveAll();
    for (int i = 0; i < slots.Count(); ++i)
        if (slots[i].type == kind) scratch.Push(i);
}

int GridWaves::AddHearts(Nox::Array<Slot>& slots, int wave) {
    TakeSlots(slots, BRICK_NORMAL);
    ShuffleArray(g_rngWave, scratch, 5);
    // The chance falls with the wave: 0.3 for wave 0 and 0.15 for wave 10. Each further heart has
    // 0.4 of the previous chance, so wave 0 tries 0.3, 0.12 and 0.048 and stops at the first miss.
    float p = 0.3f / (0.1f * float(wave) + 1.0f);
    int hearts = 0;
    for (int k = 0; k < 3; ++k) {
        if (g_rngWave.GenerateF32() > p) break;
        ++hearts;
        p *= 0.4f;
    }
    // The chances are drawn before this limit, so the number of hearts can be cut when few normal
    // bricks exist.
    if (hearts > scratch.Count()) hearts = scratch.Count();
    for (int k = 0; k < hearts; ++k) slots[scratch[k]].type = BRICK_HEART;
    return hearts;
}

const XMLNode* GridWaves::PickArcadeWave(const XMLNode* root, int wave) {
    if (!root || root->GetSubNodeCount() < 1) return nullptr;
    int highest = 0;
    for (int i = 0; i < root->GetSubNodeCount(); ++i) {
        int level = 1;
        ReadInt(root->GetSubNodeAt(i), L"level", level);
        // Levels in the data count from 1 and waves from 0, hence the subtraction. An element
        // without a level belongs to level 1.
        if (i == 0 || level - 1 > highest) highest = level - 1;
    }
    // Past the last level defined, the last level's waves repeat.
    int want = wave;
    bool useLast = highest < wave;
    float total = 0.0f;
    // The first pass adds up the matching weights, the second draws once and picks by running sum.
    // A gap gives null: with levels 1 and 3 defined, wave 1 matches nothing, as the repeat applies
    // just past the highest level.
    for (int pass = 0; pass < 2; ++pass) {
        float r = pass == 0 ? 0.0f : g_rngWave.GenerateF32() * total;
        float running = 0.0f;
        for (int i = 0; i < root->GetSubNodeCount(); ++i) {
            const XMLNode* child = root->GetSubNodeAt(i);
            int level = 1;
            ReadInt(child, L"level", level);
            if (level - 1 != want && !(useLast && level - 1 == highest)) continue;
            float w = ReadFloatOr(child, L"levelWeight", 1.0f);
            if (pass == 0) {
                total += w;
                continue;
            }
            running += w;
            if (running >= r) return child;
        }
    }
    return nullptr;
}

Vector3 GridWaves::Placer::Place(const Slot& s, float colSpace, float h) {
    // Rows are half lines, hence the 0.5: with space 1 and h 2, going from row 0 to row 2 lowers
    // the offset by 4. The gap comes from the slot being placed.
    float rowOffset = offset - (s.space + 1.0f) * h * float(s.row - topRow) * 0.5f;
    // Offsets build up from call to call, so slots should come in rising rows. A slot at or below
    // topRow is measured from it without moving it.
    if (s.row > topRow) {
        offset = rowOffset;
        topRow = s.row;
    }
    // Centres the four columns on x = 0, at -1.5, -0.5, 0.5 and 1.5 times the spacing.
    return Vector3(colSpace * (float(s.col) - 1.5f), y0 + rowOffset, 0.0f);
}
