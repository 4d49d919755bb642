/*
 * Inflates zlib data either through a temporary block that the host helper allocates and this code
 * frees, or directly into the caller's memory when the size is known.
 */
#include "foundation/unzip.h"

#include "platform/host/inflate.h"

#include <cstdlib>
#include <cstring>

int UnzipData(const void* src, int srcLen, void* dst, int dstLen) {
    unsigned char* out = nullptr;
    int length = host::InflateMemory(static_cast<const unsigned char*>(src), srcLen, &out, dstLen);
    // Copies the smaller of the two sizes, yet the full length is returned, so a caller can notice
    // that dst was too small.
    if (length > 0 && dst && dstLen > 0) std::memcpy(dst, out, size_t(length < dstLen ? length : dstLen));
    std::free(out);
    return length;
}

bool UnzipExact(const void* src, int srcLen, void* dst, int dstLen) {
    return host::InflateExact(static_cast<const unsigned char*>(src), srcLen, static_cast<unsigned char*>(dst), dstLen);
}

bool UnzipData(const void* src, int srcLen, Nox::Array<unsigned char>& out) {
    unsigned char* inflated = nullptr;
    // Guesses twice the packed size; the bound keeps the doubling within an int.
    int hint = srcLen > 0 && srcLen < 0x3FFFFFFF ? srcLen * 2 : 0;
    int length = host::InflateMemory(static_cast<const unsigned char*>(src), srcLen, &inflated, hint);
    if (length > 0) {
        out.EnsureCapacity(out.count + length);
        int at = out.count;
        out.Push(0, length);
        std::memcpy(out.data + at, inflated, size_t(length));
    }
    std::free(inflated);
    return length > 0;
}
