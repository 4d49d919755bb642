// The content build: draws the art, renders the fonts, packs the atlases,
// builds the models and gathers them with the hand-written sources of
// assets/ (and the sound generator's output) into the game's resource pack.
//
// Pack names (lower case, '\' separated):
//   resources.xml, xml\*.xml       hand-written, from the assets folder
//   atlas\<pack>.xml, <pack>.png   the seven atlases ("imagePath" is at the root)
//   fonts\<font>.kfd               one descriptor per font
//   textures\*.png                 whole-texture pictures (backdrop, panels)
//   models\*.qem                   models
//   sound\*                        whatever the sound folder holds
#pragma once

#include <map>
#include <string>
#include <vector>

class PackWriter;

namespace Content {

struct BuildInputs {
    std::string assetsDir;  // the source tree's assets/
    std::string soundDir;   // a folder holding sound/; empty for none
};

// Every generated and hand-written file, by pack name.
typedef std::map<std::string, std::vector<unsigned char>> FileSet;

// False (and error set) when something cannot be made or read.
bool BuildContent(const BuildInputs& inputs, FileSet& files, std::string& error);

// Adds every file to the pack; false on a refused name.
bool AddToPack(const FileSet& files, PackWriter& pack, std::string& error);

// Writes every file below dir (names with '\' become folders).
bool WriteFiles(const FileSet& files, const std::string& dir, std::string& error);

}  // namespace Content
