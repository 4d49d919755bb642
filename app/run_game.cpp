/*
 * Prepares the process-wide settings, then hands control to host::RunApplication with the shell's
 * two hooks and passes its status back. An empty option leaves the earlier setting alone.
 */
#include "app/run_game.h"

#include "menus/game_hooks.h"
#include "platform/java/stand_ins.h"
#include "platform/host/director.h"
#include "platform/host/environment.h"
#include "platform/host/log.h"
#include "platform/host/paths.h"
#include "platform/host/random.h"
#include "shell/app_shell.h"

int RunGame(const host::Options& options) {
    // The environment first, so the command line wins.
    host::ApplyEnvironment();
    if (!options.assetsDir.empty()) host::SetAssetRoot(options.assetsDir);
    if (!options.dataDir.empty()) host::SetDataDir(options.dataDir);
    if (options.hasSeed) host::SeedRandom(options.seed);
    // Comes after SetDataDir, which can move the folder; a failure is logged and the run goes on.
    if (!host::MakeWritablePath())
        host::Log("brickfall", "cannot create the writable folder %s", host::WritablePath().c_str());
    java::RegisterStandIns();  // the desktop's Java side
    if (!options.photoFile.empty()) java::SetPhotoFile(options.photoFile);
    SetSceneDirectorHooks(GetGameHooks());
    int status = host::RunApplication(options, AppShellStartHook, AppShellShutdownHook);
    java::UnregisterStandIns();
    return status;
}
