// The game's 2D art, drawn with Cairo in one bright palette: every sprite of
// the five sprite packs, the nine-slice panels and the loading backdrop.
// Adding a sprite is one line in the table of content_art.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/content_canvas.h"

namespace Content {

struct SpriteArt {
    const char* pack;  // "uipack", "gamepack", "logopack", "characterpack", "brickpack"
    const char* name;  // resource name
    int width, height;
    float pivotX, pivotY;
    void (*draw)(Canvas& canvas);
};

// Every atlas sprite, in a fixed order.
const std::vector<SpriteArt>& SpriteTable();

// Pictures that are whole textures of their own (power-of-two sized).
struct TextureArt {
    const char* name;  // resource name
    const char* path;  // pack path
    int width, height;
    void (*draw)(Canvas& canvas);
};
const std::vector<TextureArt>& TextureTable();

std::unique_ptr<Canvas> Draw(int width, int height, void (*draw)(Canvas&));

}  // namespace Content
