// Little-endian reads and writes for the sound file formats.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace NoxSound {

inline uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Each byte is widened before its shift; a plain uint8_t would become a signed int, and a top byte
// of 0x80 or more would reach its sign bit. The caller must have four readable bytes.
inline uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline float ReadF32(const uint8_t* p) {
    uint32_t bits = ReadU32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// Writes exactly four characters, without a terminator.
inline void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; i++) out.push_back(uint8_t(tag[i]));
}

inline void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back(uint8_t(v >> (8 * i)));
}

// Copies the bit pattern, so ReadF32 gets back the identical float.
inline void PutF32(std::vector<uint8_t>& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutU32(out, bits);
}

}  // namespace NoxSound
