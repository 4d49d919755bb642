// zlib inflate through the host's helper.
#pragma once

#include "foundation/array.h"

// Inflates src into dst, copying at most dstLen bytes; the result is the whole
// inflated length (which may exceed dstLen), 0 or less on failure.
int UnzipData(const void* src, int srcLen, void* dst, int dstLen);
// Inflates src straight into dst, for a caller that knows the inflated size:
// true when it is exactly dstLen bytes. On false dst holds garbage.
bool UnzipExact(const void* src, int srcLen, void* dst, int dstLen);
// Appends every inflated byte to out; true when something was inflated.
bool UnzipData(const void* src, int srcLen, Nox::Array<unsigned char>& out);
