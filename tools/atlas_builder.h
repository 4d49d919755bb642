// AtlasBuilder: packs named pictures into one power-of-two image with a shelf
// packer and writes the TexturePacker-style XML the game converts into
// resources: root "TextureAtlas" with "imagePath", "width" and "height", one
// "sprite" per picture with "n", "x", "y", "w", "h", "pX", "pY" (no rotation,
// no trimming).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/content_canvas.h"

namespace Content {

class AtlasBuilder {
public:
    struct Item {
        std::string name;  // written as "n"; the game cuts it at the first "."
        std::unique_ptr<Canvas> picture;
        float pivotX, pivotY;
        int x, y;  // set by Pack
    };

    enum { kDefaultPadding = 2, kMaxSize = 4096 };

    // Pictures are kept padding pixels apart so filtering never bleeds a
    // neighbour in; 0 for pictures with a clear border of their own.
    explicit AtlasBuilder(const std::string& imagePath, int padding = kDefaultPadding)
        : imagePath(imagePath), padding(padding), width(0), height(0) {}

    // False for a name the XML cannot hold (empty, or with '"', '&' or '<')
    // or one already added.
    bool Add(const std::string& name, std::unique_ptr<Canvas> picture, float pivotX = 0.5f, float pivotY = 0.5f);
    // Places every picture: tallest first (then by name), in rows, in the
    // smallest power-of-two image that holds them, growing width and height
    // in turn. False when they do not fit kMaxSize.
    bool Pack();

    // Both after Pack.
    bool EncodeImage(std::vector<unsigned char>& png) const;
    std::string Xml() const;

    const std::string& ImagePath() const { return imagePath; }
    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<Item>& Items() const { return items; }

private:
    bool TryPack(int w, int h);

    std::string imagePath;
    int padding;
    std::vector<Item> items;
    int width, height;
};

}  // namespace Content
