/*
 * Holds the reason a load went wrong until the next save, which then moves the old file aside
 * before anything replaces it. The expected order is NoteLoad, PrepareSave, the write itself, then
 * NoteSave. Both save steps share the last logged line, so the same failure repeated stays quiet.
 */
#include "shell/save_file_guard.h"

#include <cerrno>
#include <cstring>

#include "foundation/file_io.h"
#include "platform/host/log.h"

void SaveFileGuard::NoteLoad(const char* problem) {
    damage = problem ? problem : "";
}

bool SaveFileGuard::PrepareSave(const char* path) {
    if (damage.IsEmpty()) return true;
    if (Nox::GetFileKind(path) == Nox::FILE_MISSING) {
        damage.Clear();  // gone meanwhile: nothing to lose
        return true;
    }
    CString<char> kept;
    CString<char> line;
    if (!Nox::KeepAside(path, ".damaged", kept)) {
        line.Format("%s did not load (%s) and cannot be kept aside (%s): nothing is saved over it", path,
                    damage.c_str(), std::strerror(errno));
        // The damage text stays set here, so the next save tries to move the file again.
        LogOnce(line);
        return false;
    }
    line.Format("%s did not load (%s): kept as %s; the game goes on with what could be read", path, damage.c_str(),
                kept.c_str());
    host::Log("save", "%s", line.c_str());
    // Cleared only after the line above has used it; later saves then skip the move.
    damage.Clear();
    lastLogged.Clear();
    return true;
}

void SaveFileGuard::NoteSave(const char* path, bool ok, const char* what, int error) {
    if (ok) {
        lastLogged.Clear();
        return;
    }
    CString<char> line;
    line.Format("cannot save %s: %s (%s); the game goes on and tries again at the next save", path, what,
                error ? std::strerror(error) : "unknown cause");
    LogOnce(line);
}

void SaveFileGuard::LogOnce(const CString<char>& line) {
    if (line == lastLogged) return;
    lastLogged = line;
    host::Log("save", "%s", line.c_str());
}
