// BrickMaterial: how a brick looks, breaks and sounds. 0..4 are the special
// bricks, 5..53 the skins (their keys are in the game data's skin table).
#pragma once

enum BrickMaterial {
    MATERIAL_BOMB = 0,
    MATERIAL_GOLD = 1,
    MATERIAL_GRAVE = 2,  // where the last round ended
    MATERIAL_HEART = 3,
    MATERIAL_NONE = 4,   // no brick uses it; a sound table entry only
    MATERIAL_BRICK = 5,  // the base skin, and every unknown skin key
    MATERIAL_ICE = 22,
    MATERIAL_NINJA = 35,      // unlocked by Arcade progress, never granted
    MATERIAL_MELONHEAD = 37,  // face brick
    MATERIAL_SANTA = 53,      // face brick
    MATERIAL_COUNT = 54
};

// The face bricks, whose face can be the player's photo: 37 and 53.
inline bool IsFaceMaterial(int material) { return (material & ~0x10) == MATERIAL_MELONHEAD; }
