// brickfall: parses the options, sets up our host and runs the game inside it.
#include <cstdio>
#include <string>

#include "app/run_game.h"
#include "platform/host/log.h"
#include "platform/host/options.h"

int main(int argc, char** argv) {
    host::Options options;
    std::string error;
    if (!host::ParseOptions(argc, argv, options, error)) {
        host::Log("brickfall", "%s", error.c_str());
        return 2;
    }
    if (options.help) {
        host::PrintUsage(stdout, "brickfall");
        return 0;
    }
    return RunGame(options);
}
