#include "platform/host/inflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <climits>
#include <cstdlib>

namespace host {

namespace {

int Fail(z_stream* stream, unsigned char* buffer, unsigned char** out, bool started) {
    if (started) inflateEnd(stream);
    std::free(buffer);
    *out = nullptr;
    return -1;
}

// Room for the next round: doubles, staying within an int.
bool Grow(unsigned char** buffer, size_t* capacity) {
    if (*capacity >= static_cast<size_t>(INT_MAX)) return false;
    size_t wanted = *capacity * 2;
    if (wanted > static_cast<size_t>(INT_MAX)) wanted = INT_MAX;
    unsigned char* bigger = static_cast<unsigned char*>(std::realloc(*buffer, wanted));
    if (!bigger) return false;
    *buffer = bigger;
    *capacity = wanted;
    return true;
}

}  // namespace

int InflateMemory(const unsigned char* src, int srcLen, unsigned char** out, int sizeHint) {
    if (!out) return -1;
    *out = nullptr;
    if (!src || srcLen <= 0) return -1;

    size_t capacity = sizeHint > 0 ? static_cast<size_t>(sizeHint) : static_cast<size_t>(srcLen) * 4;
    if (capacity < 64) capacity = 64;
    if (capacity > static_cast<size_t>(INT_MAX)) capacity = INT_MAX;
    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(capacity));
    if (!buffer) return -1;

    z_stream stream = {};
    stream.next_in = const_cast<Bytef*>(src);
    stream.avail_in = static_cast<uInt>(srcLen);
    // 15 + 32: largest window, and accept both zlib and gzip headers
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return Fail(&stream, buffer, out, false);

    for (;;) {
        size_t produced = stream.total_out;
        if (produced == capacity && !Grow(&buffer, &capacity)) return Fail(&stream, buffer, out, true);
        stream.next_out = buffer + produced;
        stream.avail_out = static_cast<uInt>(capacity - produced);
        int status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) break;
        if (status == Z_OK) continue;
        // Z_BUF_ERROR with output room left means the input ran out early
        if (status == Z_BUF_ERROR && stream.avail_out == 0) continue;
        return Fail(&stream, buffer, out, true);
    }
    int size = static_cast<int>(stream.total_out);
    inflateEnd(&stream);
    *out = buffer;
    return size;
}

// libdeflate: whole-buffer inflate, about half again as fast as zlib's.
bool InflateExact(const unsigned char* src, int srcLen, unsigned char* dst, int dstLen) {
    if (!src || srcLen <= 0 || dstLen < 0 || (!dst && dstLen > 0)) return false;
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    if (!d) return false;
    unsigned char spare;  // somewhere to point at when nothing is due
    unsigned char* out = dstLen > 0 ? dst : &spare;
    // null for the size read back: the stream must inflate to exactly dstLen
    libdeflate_result r;
    if (srcLen >= 2 && src[0] == 0x1F && src[1] == 0x8B)
        r = libdeflate_gzip_decompress(d, src, size_t(srcLen), out, size_t(dstLen), nullptr);
    else
        r = libdeflate_zlib_decompress(d, src, size_t(srcLen), out, size_t(dstLen), nullptr);
    libdeflate_free_decompressor(d);
    return r == LIBDEFLATE_SUCCESS;
}

}  // namespace host
