/*
 * Builds a PNG in memory by writing the signature and then appending chunks in file order: header,
 * optional palette and transparency, one compressed data chunk, end marker.
 */
#include "tests/support/png_writer.h"

#include <zlib.h>

namespace testpng {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Most significant byte first, as PNG wants: 258 becomes 0, 0, 1, 2.
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    PutU32(out, uint32_t(body.size()));
    // The CRC covers type and body but not the length, so its start is noted after the length is
    // written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    uLong crc = crc32(0, out.data() + start, uInt(out.size() - start));
    PutU32(out, uint32_t(crc));
}

}  // namespace

std::vector<uint8_t> MakePng(uint32_t w, uint32_t h, int colorType, const std::vector<uint8_t>& pixels,
                             const std::vector<uint8_t>& palette, const std::vector<uint8_t>& trns) {
    static const uint8_t kSig[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    std::vector<uint8_t> out(kSig, kSig + 8);
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, w);
    PutU32(ihdr, h);
    ihdr.push_back(8);  // bit depth
    ihdr.push_back(uint8_t(colorType));
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    Chunk(out, "IHDR", ihdr);
    if (!palette.empty()) Chunk(out, "PLTE", palette);
    if (!trns.empty()) Chunk(out, "tRNS", trns);
    // Derived from the pixel data, not from w: 12 bytes over 2 rows give 6 per row. The test
    // avoids dividing by zero.
    size_t rowBytes = h == 0 ? 0 : pixels.size() / h;
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), pixels.begin() + y * rowBytes, pixels.begin() + (y + 1) * rowBytes);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), uLong(raw.size()));
    // compress() has replaced the upper bound with the real size.
    packed.resize(packedSize);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace testpng
