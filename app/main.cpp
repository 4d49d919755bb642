// brickfall: parses the options, sets up our host and runs the game inside it.
#include <cstdio>
#include <string>

#include "app/placeholder_app.h"
#include "platform/host/director.h"
#include "platform/host/options.h"

int main(int argc, char** argv) {
    host::Options options;
    std::string error;
    if (!host::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "brickfall: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        host::PrintUsage(stdout, "brickfall");
        return 0;
    }
    return host::RunApplication(options, placeholder::StartHook, placeholder::ShutdownHook);
}
