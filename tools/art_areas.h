// Each area of the game keeps its art in a file of its own (art_<area>.cpp)
// and appends its sprites and textures here; the order of the areas is fixed
// so the atlases come out the same every build.
#pragma once

#include <vector>

#include "tools/content_art.h"

namespace Content {

void AddEffectsArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures);  // effects
void AddSmashArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures);    // smash pieces
void AddBoardArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures);    // board, bricks, HUD
void AddRoundArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures);    // round screens
void AddEndArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures);      // end screens, claw
void AddFrontArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures);    // loading, backdrop, menu
void AddSkinsArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures);    // carousel, photo, reveal
void AddGridArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures);     // board backdrops, streak

}  // namespace Content
