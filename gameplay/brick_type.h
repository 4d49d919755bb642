// BrickType: what a falling brick (or a cell of a built wave) is. The values
// are stored in wave slots and handed to the score popups and skins.
#pragma once

enum BrickType {
    BRICK_EMPTY = 0,   // no brick
    BRICK_NORMAL = 1,  // the player's skin; tap it
    BRICK_BOMB = 3,    // tapping it ends the round
    BRICK_ICE = 4,     // has a skin; no tuning text makes one
    BRICK_GOLD = 5,    // pays one gold
    BRICK_GRAVE = 6,   // a normal brick marking where the player last died
    BRICK_HEART = 7,   // adds one heart
    BRICK_BLANK = 11,  // a pattern cell that chance may fill; empty once placed
};
