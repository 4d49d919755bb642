// SaveFileGuard: keeps the player's file from being lost. A save file that
// did not load cleanly (cut short, empty, garbage, another format, not a
// file at all) is moved aside, to "user.save.damaged", before the first save
// replaces it, and one line says what was wrong; a save that fails is logged
// once per cause, and the next save tries again.
#pragma once

#include "foundation/cstring.h"

class SaveFileGuard {
public:
    // After a load. problem: what was wrong with the save file; empty when it
    // loaded cleanly or there was none.
    void NoteLoad(const char* problem);
    // Before a save replaces path: a damaged file there is moved aside. False
    // when it could not be; the save must then not go ahead.
    bool PrepareSave(const char* path);
    // After a save: ok, or what failed (what, errno). A failure is logged when
    // its cause differs from the last one logged; a success re-arms the log.
    void NoteSave(const char* path, bool ok, const char* what, int error);

    bool HasDamage() const { return !damage.IsEmpty(); }

private:
    void LogOnce(const CString<char>& line);

    CString<char> damage;
    CString<char> lastLogged;
};
