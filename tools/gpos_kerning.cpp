/*
 * Reads pair kerning for a given list of glyphs out of a font's GPOS table. ReadGposKerning loads
 * the raw table through FreeType, collects the lookups named by the kern features, turns each into
 * pair subtables and tries the glyph pairs against them. The helpers share one byte buffer and
 * pass absolute offsets into it, made by adding a stored offset to the start of the structure that
 * holds it. Values come out unscaled, in the font's design units.
 */
#include "tools/gpos_kerning.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <set>

namespace Content {

namespace {

// Big-endian reads that give 0 past the end, so a damaged table reads as
// empty lists rather than out of bounds.
struct Table {
    std::vector<unsigned char> bytes;

    unsigned U16(size_t at) const { return at + 2 <= bytes.size() ? unsigned(bytes[at]) << 8 | bytes[at + 1] : 0; }
    // The cast to short brings back the sign: 0xFFCE reads as -50.
    int S16(size_t at) const { return int(short(U16(at))); }
    size_t U32(size_t at) const { return size_t(U16(at)) << 16 | U16(at + 2); }
};

// Each bit set in the low byte stands for one two-byte field, so format 0x5 takes 4 bytes and
// format 0 takes none.
int ValueSize(unsigned format) {
    int n = 0;
    for (unsigned bit = 1; bit < 0x100; bit <<= 1) n += (format & bit) ? 2 : 0;
    return n;
}

// The x advance of a value record, 0 when the format has none.
int XAdvance(const Table& t, size_t at, unsigned format) {
    if (!(format & 0x4)) return 0;
    // Fields lie in bit order, so the advance comes after whichever placements are present: at
    // offset 2 for format 0x5, at 4 for 0x7.
    return t.S16(at + ((format & 0x1) ? 2 : 0) + ((format & 0x2) ? 2 : 0));
}

// Coverage index of a glyph, -1 when not covered.
int Coverage(const Table& t, size_t at, unsigned glyph) {
    unsigned format = t.U16(at);
    if (format == 1) {
        unsigned n = t.U16(at + 2);
        for (unsigned i = 0; i < n; ++i)
            if (t.U16(at + 4 + 2 * i) == glyph) return int(i);
    } else if (format == 2) {
        unsigned n = t.U16(at + 2);
        for (unsigned i = 0; i < n; ++i) {
            size_t r = at + 4 + 6 * i;
            // A range holds its first glyph, last glyph and the first one's index: with 40, 45 and
            // 7, glyph 42 gives 7 + 42 - 40 = 9.
            if (glyph >= t.U16(r) && glyph <= t.U16(r + 2)) return int(t.U16(r + 4) + glyph - t.U16(r));
        }
    }
    return -1;
}

// A glyph that no entry lists falls into class 0, which is a real class with its own row and
// column in the pair matrix.
unsigned ClassOf(const Table& t, size_t at, unsigned glyph) {
    unsigned format = t.U16(at);
    if (format == 1) {
        unsigned start = t.U16(at + 2), n = t.U16(at + 4);
        if (glyph >= start && glyph < start + n) return t.U16(at + 6 + 2 * (glyph - start));
    } else if (format == 2) {
        unsigned n = t.U16(at + 2);
        for (unsigned i = 0; i < n; ++i) {
            size_t r = at + 4 + 6 * i;
            if (glyph >= t.U16(r) && glyph <= t.U16(r + 2)) return t.U16(r + 4);
        }
    }
    return 0;
}

// The adjustment of (a, b) in one pair subtable; false when it does not hold the pair.
bool PairValue(const Table& t, size_t sub, unsigned a, unsigned b, int& out) {
    unsigned format = t.U16(sub);
    int cov = Coverage(t, sub + t.U16(sub + 2), a);
    if (cov < 0) return false;
    unsigned vf1 = t.U16(sub + 4), vf2 = t.U16(sub + 6);
    // The leading 2 is the second glyph's id, which only format 1 stores; format 2 subtracts it
    // again.
    int record = 2 + ValueSize(vf1) + ValueSize(vf2);
    if (format == 1) {
        if (unsigned(cov) >= t.U16(sub + 8)) return false;
        size_t set = sub + t.U16(sub + 10 + 2 * cov);
        unsigned n = t.U16(set);
        for (unsigned i = 0; i < n; ++i) {
            size_t r = set + 2 + size_t(record) * i;
            if (t.U16(r) == b) {
                out = XAdvance(t, r + 2, vf1);
                return true;
            }
        }
        return false;
    }
    if (format == 2) {
        unsigned c1 = ClassOf(t, sub + t.U16(sub + 8), a), c2 = ClassOf(t, sub + t.U16(sub + 10), b);
        unsigned n1 = t.U16(sub + 12), n2 = t.U16(sub + 14);
        if (c1 >= n1 || c2 >= n2) return false;
        // Rows go by first class, columns by second. With c1 = 2, n2 = 5, c2 = 3 and 2-byte
        // records, the value lies at 16 + 13 * 2 = 42 from the subtable.
        size_t r = sub + 16 + (size_t(c1) * n2 + c2) * size_t(record - 2);
        out = XAdvance(t, r, vf1);
        // A zero adjustment still counts as held, so it keeps later subtables of the lookup from
        // being tried.
        return true;
    }
    return false;
}

// Lookup indices of every "kern" feature.
std::set<unsigned> KernLookups(const Table& t) {
    // A set, because several features may name the same lookup, and its values must be added only
    // once.
    std::set<unsigned> lookups;
    size_t features = t.U16(6);  // the header: version, scripts, features, lookups
    unsigned n = t.U16(features);
    for (unsigned i = 0; i < n; ++i) {
        size_t rec = features + 2 + 6 * i;
        if (!(t.U16(rec) == ('k' << 8 | 'e') && t.U16(rec + 2) == ('r' << 8 | 'n'))) continue;
        size_t feature = features + t.U16(rec + 4);
        unsigned count = t.U16(feature + 2);
        for (unsigned k = 0; k < count; ++k) lookups.insert(t.U16(feature + 4 + 2 * k));
    }
    return lookups;
}

// Pair subtables of a lookup, extension subtables resolved.
std::vector<size_t> PairSubtables(const Table& t, size_t lookup) {
    std::vector<size_t> out;
    unsigned type = t.U16(lookup), n = t.U16(lookup + 4);
    for (unsigned i = 0; i < n; ++i) {
        size_t sub = lookup + t.U16(lookup + 6 + 2 * i);
        // An extension subtable holds its real type and a 32-bit offset counted from its own
        // start.
        if (type == 9 && t.U16(sub) == 1 && t.U16(sub + 2) == 2) out.push_back(sub + t.U32(sub + 4));
        else if (type == 2) out.push_back(sub);
    }
    return out;
}

}  // namespace

GlyphKerning ReadGposKerning(FT_Face face, const std::vector<unsigned>& glyphs) {
    GlyphKerning out;
    FT_ULong length = 0;
    // With a null buffer and length 0 the call only reports the table's size; a font without the
    // table gives an empty result.
    if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, nullptr, &length) != 0 || length < 10) return out;
    Table t;
    t.bytes.resize(length);
    if (FT_Load_Sfnt_Table(face, TTAG_GPOS, 0, t.bytes.data(), &length) != 0) return out;
    size_t lookupList = t.U16(8);
    unsigned lookupCount = t.U16(lookupList);
    for (unsigned index : KernLookups(t)) {
        if (index >= lookupCount) continue;
        std::vector<size_t> subs = PairSubtables(t, lookupList + t.U16(lookupList + 2 + 2 * index));
        // Glyph ids must be distinct here, since a repeated one would add its pairs' values again.
        for (unsigned a : glyphs)
            for (unsigned b : glyphs)
                // Within a lookup the first subtable that holds the pair
                // decides; separate lookups add up.
                for (size_t sub : subs) {
                    int value = 0;
                    if (!PairValue(t, sub, a, b, value)) continue;
                    if (value != 0) out[{a, b}] += value;
                    break;
                }
    }
    return out;
}

}  // namespace Content
