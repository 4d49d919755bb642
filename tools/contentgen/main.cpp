// contentgen: makes the game's resource pack from assets/ and generated art.
//
//   contentgen --assets SRC/assets -o OUT/media.pack [--sound DIR] [--stage DIR]
//
// --sound names a folder holding sound/ (the sound generator's output);
// --stage also writes every packed file as a plain file below DIR.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/pack_key.h"
#include "tools/content_build.h"
#include "tools/pack_writer.h"

int main(int argc, char** argv) {
    Content::BuildInputs inputs;
    std::string output, stage;
    for (int k = 1; k < argc; ++k) {
        std::string arg = argv[k];
        if (arg == "--assets" && k + 1 < argc) inputs.assetsDir = argv[++k];
        else if ((arg == "-o" || arg == "--output") && k + 1 < argc) output = argv[++k];
        else if (arg == "--sound" && k + 1 < argc) inputs.soundDir = argv[++k];
        else if (arg == "--stage" && k + 1 < argc) stage = argv[++k];
        else {
            std::fprintf(stderr, "usage: contentgen --assets DIR -o OUT.pack [--sound DIR] [--stage DIR]\n");
            return 2;
        }
    }
    if (inputs.assetsDir.empty() || output.empty()) {
        std::fprintf(stderr, "usage: contentgen --assets DIR -o OUT.pack [--sound DIR] [--stage DIR]\n");
        return 2;
    }
    Content::FileSet files;
    std::string error;
    PackWriter pack;
    std::vector<unsigned char> key(PACK_KEY_LENGTH);
    BuildPackKey(key.data());
    if (!Content::BuildContent(inputs, files, error) || !Content::AddToPack(files, pack, error) ||
        (!stage.empty() && !Content::WriteFiles(files, stage, error))) {
        std::fprintf(stderr, "contentgen: %s\n", error.c_str());
        return 1;
    }
    if (!pack.WriteFile(output, key.data(), int(key.size()))) {
        std::fprintf(stderr, "contentgen: %s\n", pack.Error().c_str());
        return 1;
    }
    return 0;
}
