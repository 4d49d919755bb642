// zlib inflate into a buffer the host allocates.
#pragma once

namespace host {

// Inflates a complete zlib stream (a gzip stream is recognised too) of srcLen
// bytes. The output goes into a buffer allocated with malloc, first of
// sizeHint bytes (a guess is made when the hint is 0 or less) and grown as
// needed; on success *out holds it and the caller frees it with free(), even
// when the result is 0. Returns the inflated size; on failure (bad arguments,
// corrupt or truncated data, output past 2 GiB, no memory) returns -1 and sets
// *out to null. Bytes after the end of the stream are ignored.
int InflateMemory(const unsigned char* src, int srcLen, unsigned char** out, int sizeHint);

// Inflates a complete zlib (or gzip) stream straight into dst, for callers
// that know the inflated size; the checksum is checked. True when it inflates
// to exactly dstLen bytes; on false dst holds garbage.
bool InflateExact(const unsigned char* src, int srcLen, unsigned char* dst, int dstLen);

}  // namespace host
