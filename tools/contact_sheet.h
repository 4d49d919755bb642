// The contact sheet: loads the content set the way the game does (the
// "Startup" and "LoadXML" lists, then every atlas converted into sprites and
// fonts, then the "UI" and "Models" lists) and draws one picture of it
// through the game's renderer: every font writing a line, the panels at two
// sizes, the sprites of each pack and the lit brick turned at an angle.
// Needs a current GL context and the assets folder set as the asset root.
#pragma once

#include <string>
#include <vector>

namespace Content {

struct SheetCheck {
    std::string name;
    bool loaded;
};

// Loads everything; one check per resource the content set promises, in
// the order loaded. True when every check passed.
bool LoadContactSheetContent(std::vector<SheetCheck>& checks);

// Draws the sheet into the current frame buffer (width x height pixels) and
// reads it back, top row first, RGBA.
bool DrawContactSheet(int width, int height, std::vector<unsigned char>& rgba);

}  // namespace Content
