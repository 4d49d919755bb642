#include "foundation/memory_stream.h"

#include <cstring>

MemoryStream::MemoryStream(const FileName& streamName, int capacity, int maxSize_, unsigned access_)
    : name(streamName), access(access_), maxSize(maxSize_), size(0), data(capacity, 0),
      external(nullptr), offset(0), externalSize(0) {}

void MemoryStream::UseExternal(unsigned char* buffer, int bufferSize) {
    external = buffer;
    size = externalSize = bufferSize > 0 ? bufferSize : 0;
    offset = 0;
}

void MemoryStream::SetSize(int n) {
    if (n < 0) n = 0;
    if (external && n > externalSize) n = externalSize;
    if (!external && data.count < n && data.Push(0, n - data.count) < n) n = data.count;
    size = n;
    if (offset >= n) offset = n > 0 ? n - 1 : 0;
}

int MemoryStream::Read(void* dst, int n) {
    if (n <= 0 || offset >= size) return 0;
    int count = size - offset;
    if (count > n) count = n;
    std::memcpy(dst, GetData() + offset, size_t(count));
    offset += count;
    return count;
}

int MemoryStream::Write(const void* src, int n) {
    if (n <= 0) return 0;
    // 64-bit so a huge n cannot wrap the end past the checks
    long long end = (long long)offset + n;
    if (external) {
        if (end > size) n = size - offset;
    } else if (end > data.count) {
        if (maxSize > 0 && end > maxSize) {
            if (data.count < maxSize) data.Push(0, maxSize - data.count);
            n = maxSize - offset;
        } else {
            data.Push(0, int(end - data.count));
            size = int(end);
        }
    }
    if (n <= 0) return 0;
    std::memcpy(GetData() + offset, src, size_t(n));
    offset += n;
    if (!external && size < offset) size = offset;
    return n;
}

int MemoryStream::Seek(int pos, StreamSeek mode) {
    long long to = offset;
    if (mode == STREAM_SEEK_BEGIN) to = pos;
    else if (mode == STREAM_SEEK_CURRENT) to = (long long)offset + pos;
    else if (mode == STREAM_SEEK_END) to = (long long)size - pos;
    if (to < 0) to = 0;
    if (to > 0x7FFFFFFF) to = 0x7FFFFFFF;
    offset = int(to);
    return offset;
}
