// GridWaves: the wave builder of the board. A wave of the tuning document is
// a stack of blocks (hand-drawn patterns or generated runs) varied by chance;
// the builder turns it into slots (column, row, kind, speeds) that the board
// places as bricks. Every draw comes from g_rngWave, so a seeded generator
// builds the same wave again. Grid derives from it, which makes these
// Grid::ProcData, Grid::Slot, Grid::CreateWave and so on.
#pragma once

#include "foundation/array.h"
#include "foundation/cstring.h"
#include "foundation/vector.h"
#include "gameplay/brick_type.h"
#include "gameplay/grid_globals.h"

class XMLNode;
class XMLParser;

class GridWaves {
public:
    // Block parameters. Distances in brick heights, speeds in brick heights
    // per second.
    struct ProcData {
        int proc;  // 0 none, 1 zigzag, 2 step, 3 scatter, 4 hand-drawn
        int minRows, maxRows;
        float space;  // gap between lines
        float speed;
        float fastSpeed;
        float singleRand, singleProc, doubleRand, doubleProc;  // style weights
        float stepX;
        int boundsX;  // 0..4
        int cloneX;
        int cloneCount;
        int maxGoldWin;
        int fastCount;
        float fastChance;
        int brickAdd;
        float brickAddChance;
        int goldAdd;
        float goldAddChance;
        int goldSwap;
        float goldSwapChance;
        int bombAdd;
        float bombAddChance;
        int bombSwap;
        float bombSwapChance;
        float mirrorX, mirrorY;
    };

    struct Wave : ProcData {
        float startSpeed;
        float endSpeed;
    };

    // One cell of a built wave; rows in half lines, 0 arrives first.
    struct Slot {
        BrickType type;
        int col;
        int row;
        bool fast;
        float speed, fastSpeed, space;
    };

    enum { PROC_NONE = 0, PROC_ZIGZAG = 1, PROC_STEP = 2, PROC_SCATTER = 3, PROC_PATTERN = 4 };
    // A generated block never gets more lines than this, whatever the data says.
    enum { MAX_BLOCK_LINES = 512 };

    GridWaves();

    // The tuning document the builder reads patterns from; null reads none.
    void SetTuning(const XMLParser* doc) { tuning = doc; }
    const XMLParser* GetTuning() const { return tuning; }

    static void ClearWave(Wave& wave);
    void InitWave(const XMLNode* node, Wave& wave);
    void InitPattern(const XMLNode* node, ProcData& data);
    void CreateWave(const XMLNode* node, const Wave& wave, Nox::Array<Slot>& slots);
    void LoadPattern(const XMLNode* node, const ProcData& data, Nox::Array<Slot>& slots);
    void CreatePattern(const ProcData& data, Nox::Array<Slot>& slots);
    void ProcessPattern(const ProcData& data, Nox::Array<Slot>& slots);
    void CullEmptyRows(Nox::Array<Slot>& slots);

    // Blanks become empty, gold normal without gold, and a slot that is not
    // fast falls at its approach speed on screen too.
    static void FinishSlots(Nox::Array<Slot>& slots, bool goldEnabled, bool fixGold = true);
    // Turns up to three normal slots of Arcade wave n into hearts; the count
    // of hearts made.
    int AddHearts(Nox::Array<Slot>& slots, int wave);
    // The wave element for Arcade wave n (0-based) below the Arcade root, or null.
    static const XMLNode* PickArcadeWave(const XMLNode* root, int wave);

    // Turns slot rows into screen positions, rising rows one above the other.
    struct Placer {
        float y0;      // base: the top of the screen
        float offset;  // running offset of the highest row so far
        int topRow;
        Placer(float base, float startOffset) : y0(base), offset(startOffset), topRow(0) {}
        // x from the column spacing, y in units; h is the brick height.
        Vector3 Place(const Slot& slot, float colSpace, float h);
    };

    static bool ChanceTest(float draw, float chance) { return chance > 0.0f && draw <= chance; }

    // Where a generated block's rows run backwards (minRows above maxRows,
    // once the attributes are inherited as the builder inherits them).
    struct RowsFault {
        const wchar_t* mode;  // the mode's root, as "Tuning/Arcade"
        int wave;             // 1-based, in document order
        int block;            // 1-based child of the wave element
    };
    // True when the document holds such a block; the first is described.
    static bool FindBackwardRows(const XMLParser& doc, RowsFault& fault);

protected:
    Nox::Array<Slot> waveSlots;   // the wave being placed
    Nox::Array<Slot> blockSlots;  // one block while it is built
    Nox::Array<int> scratch;      // index list and bag
    Wave currentWave;
    ProcData lastBlock;
    CString<wchar_t> pathScratch;
    const XMLParser* tuning;

private:
    void ChooseStyle(ProcData& data);
    void TakeSlots(Nox::Array<Slot>& slots, BrickType kind);
};
