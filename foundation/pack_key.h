// The key of the resource pack and the sound files. The game and the pack
// writer both build it here, so they can never disagree. The key is never kept
// whole in the program: it is deciphered from the salt table when asked for.
#pragma once

#include "foundation/array.h"

enum { PACK_KEY_LENGTH = 37 };

// The 256-byte salt table (a build setting: BRICKFALL_PACK_SALT_FILE).
extern const unsigned char g_salt[256];

// Writes the PACK_KEY_LENGTH key bytes to out.
void BuildPackKey(unsigned char* out);
// Empties key and fills it with the PACK_KEY_LENGTH key bytes.
void BuildPackKey(Nox::Array<unsigned char>& key);
// Whether the build uses our own salt table rather than a packager's.
bool PackSaltIsDefault();
