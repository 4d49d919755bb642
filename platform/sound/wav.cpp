/*
 * Converts between WAV bytes and 16-bit samples. Parsing walks the chunks once and stops at the
 * first data chunk, so the format chunk must come before it. The result points into the caller's
 * bytes, which must outlive it. Writing replaces the output with a 44-byte header and the samples.
 */
#include "platform/sound/wav.h"

#include <cstring>

#include "platform/sound/byte_io.h"

namespace NoxSound {

bool ParseWav(const uint8_t* bytes, size_t size, WavInfo& out) {
    out = WavInfo();
    if (bytes == nullptr || size < 12) return false;
    if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return false;
    bool haveFormat = false;
    int channels = 0, rate = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = bytes + pos;
        uint64_t chunkSize = ReadU32(chunk + 4);
        // The loop condition guarantees pos + 8 <= size, so the subtraction can't wrap. Past this
        // check the body lies wholly inside the buffer.
        if (chunkSize > size - pos - 8) return false;
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16) return false;
            uint16_t format = ReadU16(body);
            channels = ReadU16(body + 2);
            rate = int(ReadU32(body + 4));
            uint16_t blockAlign = ReadU16(body + 12);
            uint16_t bits = ReadU16(body + 14);
            if (format != 1 || bits != 16 || (channels != 1 && channels != 2)) return false;
            if (rate < 8000 || rate > 192000 || blockAlign != channels * 2) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return false;
            out.channels = channels;
            out.sampleRate = rate;
            // Integer division drops a trailing partial frame: 10 bytes of stereo give 2 frames.
            out.frames = uint32_t(chunkSize / (2 * channels));
            out.samples = body;
            return true;
        }
        // Chunks are padded to even length: a 5-byte body advances pos by 8 + 5 + 1 = 14.
        pos += 8 + chunkSize + (chunkSize & 1);
    }
    return false;
}

void WriteWav(const int16_t* samples, uint32_t frames, int channels, int sampleRate,
              std::vector<uint8_t>& out) {
    uint32_t dataSize = frames * uint32_t(channels) * 2;
    out.clear();
    PutTag(out, "RIFF");
    // 36 is 4 bytes for WAVE, 24 for the format chunk and 8 for the data chunk's header.
    PutU32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, uint16_t(channels));
    PutU32(out, uint32_t(sampleRate));
    PutU32(out, uint32_t(sampleRate * channels * 2));
    PutU16(out, uint16_t(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataSize);
    for (uint32_t i = 0; i < frames * uint32_t(channels); i++) PutU16(out, uint16_t(samples[i]));
}

}  // namespace NoxSound
