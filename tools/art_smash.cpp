#include "tools/art_areas.h"

#include "tools/art_kit.h"

namespace Content {

void AddSmashArt(std::vector<SpriteArt>& sprites, std::vector<TextureArt>& textures) {
    (void)sprites;
    (void)textures;
}

}  // namespace Content
