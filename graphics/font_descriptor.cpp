/*
 * Converts font descriptor records between structs and little-endian bytes, and assembles whole
 * descriptors for writing. Short strings of field codes drive both Decode and Encode, so a
 * record's layout is described once for both directions. The Read and Write functions wrap these
 * with a stack buffer and one stream call per record. FontDescriptorWriter collects records in
 * arrays and emits header, glyphs, kerning count and pairs in the order BitMapFont::Load consumes
 * them.
 */
#include "graphics/font_descriptor.h"

#include "foundation/file_io.h"
#include "foundation/io_stream.h"
#include "foundation/memory_stream.h"

#include <cstring>

namespace {

// Field codes of the records: 'u' a 32-bit integer, 'f' a float, 'h' a u16.
// The records are built from these so the reader and writer cannot drift.
const char kHeaderFields[] = "uiiiuffffffffff";
// Two 2-byte fields and thirteen 4-byte fields make the 56 bytes of KFD_GLYPH_SIZE; a changed
// field must change the struct, this string and the size together.
const char kGlyphFields[] = "hhiffffiiffffff";
const char kKerningFields[] = "uf";

// Shifting bytes gives the same value on any host byte order. The casts come first because a top
// byte of 128 or more shifted by 24 would overflow a signed int.
uint32_t LoadU32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void StoreU32(unsigned char* p, uint32_t v) {
    p[0] = (unsigned char)(v);
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

// Record structs hold their fields packed in declaration order, each 2 or 4
// bytes, so walking the field codes walks both the struct and the bytes.
void Decode(const unsigned char* bytes, const char* fields, void* record) {
    // Codes other than 'h' are handled alike as four raw bytes, so a float keeps its exact bit
    // pattern. The copies use memcpy because the record is reached through an untyped pointer.
    unsigned char* at = static_cast<unsigned char*>(record);
    for (const char* f = fields; *f; ++f) {
        if (*f == 'h') {
            uint16_t v = uint16_t(bytes[0] | (bytes[1] << 8));
            std::memcpy(at, &v, 2);
            at += 2;
            bytes += 2;
        } else {
            uint32_t v = LoadU32(bytes);
            std::memcpy(at, &v, 4);
            at += 4;
            bytes += 4;
        }
    }
}

void Encode(const void* record, const char* fields, unsigned char* bytes) {
    const unsigned char* at = static_cast<const unsigned char*>(record);
    for (const char* f = fields; *f; ++f) {
        if (*f == 'h') {
            uint16_t v;
            std::memcpy(&v, at, 2);
            bytes[0] = (unsigned char)(v);
            bytes[1] = (unsigned char)(v >> 8);
            at += 2;
            bytes += 2;
        } else {
            uint32_t v;
            std::memcpy(&v, at, 4);
            StoreU32(bytes, v);
            at += 4;
            bytes += 4;
        }
    }
}

bool ReadRecord(IIOStream& in, const char* fields, void* record, int size, int recordSize) {
    // Sized for the header, the largest of the three records; a bigger record type would need a
    // bigger buffer here and in WriteRecord.
    unsigned char bytes[KFD_HEADER_SIZE];
    // Zeroing before the read is what gives callers an all-zero record when the stream runs short.
    std::memset(record, 0, size_t(recordSize));
    if (in.Read(bytes, size) != size) return false;
    Decode(bytes, fields, record);
    return true;
}

bool WriteRecord(IIOStream& out, const char* fields, const void* record, int size) {
    unsigned char bytes[KFD_HEADER_SIZE];
    Encode(record, fields, bytes);
    return out.Write(bytes, size) == size;
}

// Equal sizes prove the structs have no padding, which Decode and Encode rely on when they step
// from field to field.
static_assert(sizeof(FontDescriptorHeader) == KFD_HEADER_SIZE, "header layout");
static_assert(sizeof(FontDescriptorGlyph) == KFD_GLYPH_SIZE, "glyph layout");
static_assert(sizeof(FontDescriptorKerning) == KFD_KERNING_SIZE, "kerning layout");
static_assert(sizeof(float) == 4, "32-bit floats");

}  // namespace

bool ReadFontHeader(IIOStream& in, FontDescriptorHeader& out) {
    return ReadRecord(in, kHeaderFields, &out, KFD_HEADER_SIZE, sizeof(out));
}

bool ReadFontGlyph(IIOStream& in, FontDescriptorGlyph& out) {
    return ReadRecord(in, kGlyphFields, &out, KFD_GLYPH_SIZE, sizeof(out));
}

bool ReadFontKerning(IIOStream& in, FontDescriptorKerning& out) {
    return ReadRecord(in, kKerningFields, &out, KFD_KERNING_SIZE, sizeof(out));
}

uint32_t ReadFontKerningCount(IIOStream& in) {
    unsigned char bytes[4];
    if (in.Read(bytes, 4) != 4) return 0;
    return LoadU32(bytes);
}

// The write result is dropped in these three functions; FontDescriptorWriter::Write detects a
// failure from the stream offset instead.
void WriteFontHeader(IIOStream& out, const FontDescriptorHeader& h) {
    WriteRecord(out, kHeaderFields, &h, KFD_HEADER_SIZE);
}

void WriteFontGlyph(IIOStream& out, const FontDescriptorGlyph& g) {
    WriteRecord(out, kGlyphFields, &g, KFD_GLYPH_SIZE);
}

void WriteFontKerning(IIOStream& out, const FontDescriptorKerning& k) {
    WriteRecord(out, kKerningFields, &k, KFD_KERNING_SIZE);
}

// The size values start at 0 and must be set to at least 1, or BitMapFont::Load refuses the
// descriptor.
FontDescriptorWriter::FontDescriptorWriter() {
    std::memset(&header, 0, sizeof(header));
    header.tag = KFD_TAG;
    header.justifyRatio = 0.75f;
}

// Fill the returned record before adding another glyph, as growth of the array can move it.
FontDescriptorGlyph& FontDescriptorWriter::AddGlyph(uint16_t code) {
    glyphs.Push();
    FontDescriptorGlyph& g = glyphs.Last();
    std::memset(&g, 0, sizeof(g));
    g.code = code;
    return g;
}

void FontDescriptorWriter::AddKerning(uint32_t first, uint32_t second, float amount) {
    FontDescriptorKerning k;
    k.key = KerningKey(first, second);
    k.amount = amount;
    kerning.Push(k);
}

bool FontDescriptorWriter::Write(IIOStream& out) const {
    FontDescriptorHeader h = header;
    h.glyphCount = glyphs.Count();
    // Measuring from the starting offset lets the descriptor follow data already in the stream.
    int start = out.GetOffset();
    WriteFontHeader(out, h);
    for (int i = 0; i < glyphs.Count(); ++i) WriteFontGlyph(out, glyphs[i]);
    unsigned char count[4];
    StoreU32(count, uint32_t(kerning.Count()));
    out.Write(count, 4);
    for (int i = 0; i < kerning.Count(); ++i) WriteFontKerning(out, kerning[i]);
    return out.GetOffset() - start == GetSize();
}

// Two glyphs and three kerning pairs give 60 + 112 + 4 + 24 = 200 bytes.
int FontDescriptorWriter::GetSize() const {
    return KFD_HEADER_SIZE + KFD_GLYPH_SIZE * glyphs.Count() + 4 + KFD_KERNING_SIZE * kerning.Count();
}

// The descriptor is built in memory first, so a failed Write returns before the file on disk is
// touched.
bool FontDescriptorWriter::WriteFile(const char* path) const {
    MemoryStream bytes(FileName("kfd"), GetSize(), 0, IIOStream::STREAM_READWRITE);
    if (!Write(bytes)) return false;
    return Nox::WriteFileReplacing(path, bytes.GetData(), bytes.GetSize());
}
