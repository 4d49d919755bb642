// The key of the player's records (CipherData). It only hides the records; it
// is a build setting (BRICKFALL_RECORD_KEY_FILE) and is never logged.
#pragma once

// Number of key bytes.
int GetRecordKeyLength();
// The key bytes (GetRecordKeyLength of them, no terminator).
const unsigned char* GetRecordKey();
// Whether the build uses our own key rather than a packager's.
bool RecordKeyIsDefault();
