// 16-bit PCM WAV, the clip format of "sound/<id>.wem".
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace NoxSound {

struct WavInfo {
    int channels;      // 1 or 2
    int sampleRate;    // 8000 .. 192000
    uint32_t frames;
    const uint8_t* samples;  // little-endian int16, interleaved, inside the parsed bytes
};

// Reads the "fmt " and "data" chunks of a RIFF/WAVE file; skips other chunks.
// False on anything but uncompressed 16-bit mono or stereo, or a bad size.
bool ParseWav(const uint8_t* bytes, size_t size, WavInfo& out);
void WriteWav(const int16_t* samples, uint32_t frames, int channels, int sampleRate,
              std::vector<uint8_t>& out);

}  // namespace NoxSound
