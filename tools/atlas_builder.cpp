/*
 * Packs named pictures into one image and describes where each one went. Add collects the
 * pictures, Pack tries growing sizes through TryPack until one holds them all, and the positions
 * stored in the items then drive both EncodeImage and Xml. Pack therefore has to succeed before
 * either output, and again after a later Add.
 */
#include "tools/atlas_builder.h"

#include <algorithm>
#include <cstdio>

namespace Content {

bool AtlasBuilder::Add(const std::string& name, std::unique_ptr<Canvas> picture, float pivotX, float pivotY) {
    if (name.empty() || name.find_first_of("\"&<") != std::string::npos || !picture) return false;
    for (const Item& item : items)
        if (item.name == name) return false;
    items.push_back(Item{name, std::move(picture), pivotX, pivotY, 0, 0});
    return true;
}

bool AtlasBuilder::TryPack(int w, int h) {
    std::vector<Item*> order;
    for (Item& item : items) order.push_back(&item);
    // Tallest first means a row's first picture sets its height. Names are unique, so breaking
    // ties by name makes the layout independent of the order of Add calls.
    std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) {
        if (a->picture->Height() != b->picture->Height()) return a->picture->Height() > b->picture->Height();
        return a->name < b->name;
    });
    int x = 0, y = 0, shelf = 0;
    for (Item* item : order) {
        int iw = item->picture->Width(), ih = item->picture->Height();
        // Padding is not needed at the right edge: with w = 64 and padding 2, two pictures 31 wide
        // sit at 0 and 33 and end exactly at 64.
        if (x + iw > w) {
            x = 0;
            y += shelf + padding;
            shelf = 0;
        }
        if (x + iw > w || y + ih > h) return false;
        item->x = x;
        item->y = y;
        x += iw + padding;
        shelf = std::max(shelf, ih);
    }
    return true;
}

bool AtlasBuilder::Pack() {
    int w = 64, h = 64;
    while (!TryPack(w, h)) {
        // Sizes go 64 by 64, 128 by 64, 128 by 128 and so on.
        if (w <= h) w *= 2;
        else h *= 2;
        if (w > kMaxSize || h > kMaxSize) return false;
    }
    width = w;
    height = h;
    return true;
}

bool AtlasBuilder::EncodeImage(std::vector<unsigned char>& png) const {
    // The width stays 0 until a Pack succeeds.
    if (width == 0) return false;
    Canvas atlas(width, height);
    // Pictures never overlap, so painting each over the clear image copies it.
    for (const Item& item : items) item.picture->PaintOnto(atlas.Cr(), item.x, item.y);
    return atlas.EncodePng(png);
}

std::string AtlasBuilder::Xml() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    char line[512];
    std::snprintf(line, sizeof(line), "<TextureAtlas imagePath=\"%s\" width=\"%d\" height=\"%d\">\n",
                  imagePath.c_str(), width, height);
    out += line;
    for (const Item& item : items) {
        std::snprintf(line, sizeof(line),
                      "    <sprite n=\"%s\" x=\"%d\" y=\"%d\" w=\"%d\" h=\"%d\" pX=\"%.9g\" pY=\"%.9g\"/>\n",
                      item.name.c_str(), item.x, item.y, item.picture->Width(), item.picture->Height(),
                      double(item.pivotX), double(item.pivotY));
        out += line;
    }
    out += "</TextureAtlas>\n";
    return out;
}

}  // namespace Content
