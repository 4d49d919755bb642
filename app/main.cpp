// brickfall: parses the options, sets up our host and runs the game inside it.
#include <cstdio>
#include <string>

#include "menus/game_hooks.h"
#include "platform/java/stand_ins.h"
#include "platform/host/director.h"
#include "platform/host/environment.h"
#include "platform/host/log.h"
#include "platform/host/options.h"
#include "platform/host/paths.h"
#include "platform/host/random.h"
#include "shell/app_shell.h"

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
    // The environment first, so the command line wins.
    host::ApplyEnvironment();
    if (!options.assetsDir.empty()) host::SetAssetRoot(options.assetsDir);
    if (!options.dataDir.empty()) host::SetDataDir(options.dataDir);
    if (options.hasSeed) host::SeedRandom(options.seed);
    if (!host::MakeWritablePath())
        host::Log("brickfall", "cannot create the writable folder %s", host::WritablePath().c_str());
    java::RegisterStandIns();  // the desktop's Java side
    if (!options.photoFile.empty()) java::SetPhotoFile(options.photoFile);
    SetSceneDirectorHooks(GetGameHooks());
    int status = host::RunApplication(options, AppShellStartHook, AppShellShutdownHook);
    java::UnregisterStandIns();
    return status;
}
