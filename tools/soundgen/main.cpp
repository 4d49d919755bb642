// soundgen OUTDIR: synthesizes the game's sounds into OUTDIR/sound/.
#include <cstdio>
#include <string>

#include "tools/sound_content.h"

// Takes exactly one argument, the output directory; a wrong count exits with 2, a failed write
// with 1 and its message on stderr.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    std::string error;
    if (!SoundGen::WriteSoundContent(argv[1], error)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
