/*
 * Works out where assets are read from and where saves go, and finds files by name in the asset
 * folders. Explicit settings live in one shared, locked state; an empty root or data folder there
 * means that the default is worked out on each call. Locks are held only for copying or changing
 * that state, not during file system checks. Non-empty folders are stored with a trailing slash,
 * so that a file name can simply be appended.
 */
#include "platform/host/paths.h"

#include <sys/stat.h>
#include <unistd.h>
#include <pwd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "platform/host/log.h"

#ifndef BRICKFALL_INSTALL_DATA_DIR
#define BRICKFALL_INSTALL_DATA_DIR "/usr/local/share/brickfall/"
#endif

namespace host {

namespace {

struct PathState {
    std::mutex lock;
    std::string assetRoot;  // empty: default
    std::string dataDir;    // empty: default
    std::vector<std::string> searchPaths;
};

// Built on first use, so it works even when called from another static object's constructor.
PathState& State() {
    static PathState state;
    return state;
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string StripAssetsPrefix(const std::string& name) {
    static const char kPrefix[] = "assets/";
    if (name.compare(0, sizeof(kPrefix) - 1, kPrefix) == 0) return name.substr(sizeof(kPrefix) - 1);
    return name;
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0]) return home;
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof(buffer), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "";
}

// A relative folder against the working folder of the moment: what the game
// hands on (a share's picture path) must still name the file after a change
// of folder, and in another process.
std::string AbsolutePath(const std::string& dir) {
    if (dir.empty() || dir[0] == '/') return dir;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return dir;
    std::string rest = dir;
    while (rest.compare(0, 2, "./") == 0) rest.erase(0, 2);
    // With working folder /work, "./saves" becomes "/work/saves", and "." becomes "/work/" because
    // nothing is left to append.
    if (rest == ".") rest.clear();
    return WithTrailingSlash(cwd) + rest;
}

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // relative values are to be ignored, as if unset
    if (xdg && xdg[0] == '/') return WithTrailingSlash(xdg) + "brickfall/";
    std::string home = HomeDirectory();
    if (home.empty()) return WithTrailingSlash(AbsolutePath("brickfall"));
    return WithTrailingSlash(home) + ".local/share/brickfall/";
}

}  // namespace

std::string WithTrailingSlash(const std::string& path) {
    // An empty path stays empty: turning it into "/" would make an unset folder look like the
    // root, and the setters rely on empty to restore the default.
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

std::string ExecutableDirectory() {
    char buffer[4096];
    // readlink writes no terminator, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) return "";
    std::string path(buffer, static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return path.substr(0, slash + 1);
}

std::string InstalledAssetRoot() { return WithTrailingSlash(BRICKFALL_INSTALL_DATA_DIR); }

void SetAssetRoot(const std::string& dir) {
    PathState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.assetRoot = WithTrailingSlash(dir);
}

std::string AssetRoot() {
    {
        PathState& state = State();
        std::lock_guard<std::mutex> guard(state.lock);
        if (!state.assetRoot.empty()) return state.assetRoot;
    }
    std::string exeDir = ExecutableDirectory();
    if (!exeDir.empty() && IsFolder(exeDir + "assets")) return exeDir + "assets/";
    return InstalledAssetRoot();
}

void AddSearchPath(const std::string& path) {
    std::string folder = WithTrailingSlash(path);
    PathState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // A duplicate keeps its earlier place, and with it its priority in the search. Comparing after
    // the slash is added makes "hd" and "hd/" the same folder.
    for (const std::string& present : state.searchPaths)
        if (present == folder) return;
    state.searchPaths.push_back(folder);
}

void SetSearchPaths(const std::vector<std::string>& paths) {
    // No lock is taken here: the calls below lock for themselves, and std::mutex must not be
    // locked twice by one thread.
    ClearSearchPaths();
    for (const std::string& path : paths) AddSearchPath(path);
}

void ClearSearchPaths() {
    PathState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.searchPaths.clear();
}

std::vector<std::string> SearchPaths() {
    PathState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.searchPaths;
}

// The result is relative to the asset root unless the name or the search folder was absolute. With
// search folder "hd/", "assets/a.png" is first tried as a.png under the root, then as hd/a.png,
// and the answer is "a.png" or "hd/a.png". An empty string means not found.
std::string FullPathForFilename(const std::string& fileName) {
    std::string name = StripAssetsPrefix(fileName);
    if (name.empty()) return "";
    if (IsAbsolute(name)) return IsRegularFile(name) ? name : "";
    std::string root = AssetRoot();
    if (IsRegularFile(root + name)) return name;
    for (const std::string& folder : SearchPaths()) {
        std::string candidate = folder + name;
        std::string onDisk = IsAbsolute(candidate) ? candidate : root + candidate;
        if (IsRegularFile(onDisk)) return candidate;
    }
    return "";
}

void SetDataDir(const std::string& dir) {
    std::string absolute = AbsolutePath(dir);
    PathState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.dataDir = WithTrailingSlash(absolute);
}

std::string WritablePath() {
    {
        PathState& state = State();
        std::lock_guard<std::mutex> guard(state.lock);
        if (!state.dataDir.empty()) return state.dataDir;
    }
    return DefaultDataDir();
}

bool MakeWritablePath() {
    std::string path = WritablePath();
    if (MakeDirectories(path)) return true;
    Log("host", "cannot create the writable folder %s", path.c_str());
    return false;
}

bool MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    partial.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        partial.push_back(path[i]);
        bool atEnd = i + 1 == path.size();
        // Creates one level at each slash and at the end: "/a/b" tries "/a/" and then "/a/b"; the
        // lone root is skipped.
        if (path[i] != '/' && !atEnd) continue;
        if (partial == "/") continue;
        if (mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    // mkdir also reports EEXIST for a plain file of that name, so the result is checked to be a
    // folder.
    return IsFolder(path);
}

}  // namespace host
