// Whole-file helpers for saves. A save must never lose the old file to a crash
// or a kill mid-write: bytes go to "<path>.tmp" in the same folder, are flushed
// to disk, and the temporary then replaces the file in one rename. Saves that
// span two files write both temporaries first and rename them last.
#pragma once

#include <cstdint>

#include "foundation/array.h"
#include "foundation/cstring.h"

namespace Nox {

// Reads the whole file; false when it cannot be opened or read.
bool ReadWholeFile(const char* path, Array<uint8_t>& out);

// "<path>.tmp" holds exactly the bytes, flushed; false (and no temporary) on failure.
bool WriteFileTemp(const char* path, const void* data, int size);
// Renames "<path>.tmp" over path.
bool CommitFileTemp(const char* path);
void DiscardFileTemp(const char* path);

// WriteFileTemp then CommitFileTemp: true when the file now holds the bytes;
// on failure the old file is untouched.
bool WriteFileReplacing(const char* path, const void* data, int size);

// The failing calls above leave errno at the cause of the failure (their
// clean-up does not change it), so a caller can tell one cause from another.

enum FileKind { FILE_MISSING, FILE_REGULAR, FILE_OTHER };
// What is at path (a link is followed): nothing, a file, or something else
// (a folder, a device).
FileKind GetFileKind(const char* path);

// Moves whatever is at path to the first free "<path><suffix>", then
// "<path><suffix>.2" up to ".9", never over an earlier one; its name goes
// into keptAs. False (errno set, EEXIST when every name is taken) when
// nothing was moved.
bool KeepAside(const char* path, const char* suffix, CString<char>& keptAs);

}  // namespace Nox
