// Whole-file helpers for saves. A save must never lose the old file to a crash
// or a kill mid-write: bytes go to "<path>.tmp" in the same folder, are flushed
// to disk, and the temporary then replaces the file in one rename. Saves that
// span two files write both temporaries first and rename them last.
#pragma once

#include <cstdint>

#include "foundation/array.h"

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

}  // namespace Nox
