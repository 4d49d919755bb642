// Where the game's files live: the read-only asset root with its search paths,
// and the writable folder for saves and pictures.
//
// Every folder these functions return ends with "/". Start-up order, done by
// the executable: ApplyEnvironment() (platform/host/environment.h), then the
// setters below for command-line options (the command line wins), then
// MakeWritablePath().
#pragma once

#include <string>
#include <vector>

namespace host {

// --- asset root --------------------------------------------------------------

// Sets the asset root (--assets DIR / BRICKFALL_ASSETS). An empty dir goes back
// to the default: "assets/" beside the executable when that folder exists,
// else the installed data folder (InstalledAssetRoot).
void SetAssetRoot(const std::string& dir);
std::string AssetRoot();
// The folder an installed game reads its assets from (<prefix>/share/brickfall/).
std::string InstalledAssetRoot();
// The folder holding the running executable, "" when it cannot be read.
std::string ExecutableDirectory();

// --- search paths ------------------------------------------------------------

// Ordered folders below the asset root that FullPathForFilename also looks in.
// A path is stored with a trailing "/"; adding one that is present already
// changes nothing.
void AddSearchPath(const std::string& path);
void SetSearchPaths(const std::vector<std::string>& paths);
void ClearSearchPaths();
std::vector<std::string> SearchPaths();

// The path of a file name among the assets, "" when not found. Looks at the
// asset root itself first, then below each search path in order. The result is
// relative to the asset root ("media.pack", "shaders/default.vert"), never an
// absolute path, so it opens with the asset manager and never contains the
// root's own folder names. A leading "assets/" on name is dropped first. An
// absolute name (or search path) gives an absolute result when the file is
// there. Only regular files count.
std::string FullPathForFilename(const std::string& name);

// --- writable folder ---------------------------------------------------------

// Sets the writable folder (--data-dir DIR / BRICKFALL_DATA); empty goes back to
// the default $XDG_DATA_HOME/brickfall/ (~/.local/share/brickfall/ when
// XDG_DATA_HOME is unset, empty or relative). A relative dir is taken from the
// working folder of the call: the writable folder is always absolute, so the
// paths handed to other programs (a share's picture) name the file.
void SetDataDir(const std::string& dir);
std::string WritablePath();
// Creates the writable folder with its parents; true when it exists afterwards.
bool MakeWritablePath();

// --- helpers -------------------------------------------------------------------

// Creates path and every missing parent (mode 0777 before the umask); true
// when path is a folder afterwards.
bool MakeDirectories(const std::string& path);
// path with a "/" appended unless it is empty or ends in one.
std::string WithTrailingSlash(const std::string& path);

}  // namespace host
