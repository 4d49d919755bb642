// Brick: one falling brick of the board. The brick class joins this header
// with the brick drawable; for now it gives the brick kinds.
#pragma once

#include "gameplay/brick_type.h"
