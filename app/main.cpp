// brickfall: parses the options, sets up our host and runs the game inside it.
#include <cstdio>
#include <string>

#include "app/run_game.h"
#include "platform/host/log.h"
#include "platform/host/options.h"

// Read by AddressSanitizer in the sanitizer build; unused otherwise. Its
// leak checker records the GL driver's dynamic TLS through a __tls_get_addr
// hook that misreads glibc's thread vector on this toolchain, and then
// crashes while scanning at exit (whether it does depends on how the heap
// happens to lie). Without the hook those blocks are still found through the
// thread vector, so leaks are still reported.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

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
