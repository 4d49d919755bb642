/*
 * Serves random words by walking a cursor round a table that its owner fills. The key does not
 * alter the words; it only picks where the walk starts, so the table must be allocated before the
 * key is set.
 */
#include "foundation/rng.h"

#include <cstdlib>
#include <cstring>

RNGTable::RNGTable()
    : table(nullptr), tableSize(0), key(nullptr), keyLength(0), mask(0), cursor(0), generationCount(0) {}

RNGTable::~RNGTable() {
    std::free(table);
    std::free(key);
}

uint32_t* RNGTable::AllocateTable(unsigned size) {
    if (size != tableSize) {
        std::free(table);
        table = size > 0 ? static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * size)) : nullptr;
        tableSize = size;
    }
    // Wraps the cursor without a division: 8 words give mask 7, and 7 + 1 becomes 0.
    mask = size > 0 ? size - 1 : 0;
    cursor = 0;
    generationCount = 0;
    return table;
}

void RNGTable::CopyKey(const uint32_t* words, unsigned count) {
    if (count != keyLength) {
        std::free(key);
        key = count > 0 ? static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * count)) : nullptr;
        keyLength = count;
    }
    if (count > 0) std::memcpy(key, words, sizeof(uint32_t) * count);
}

void RNGTable::SetCursorFromKey() {
    unsigned c = 0;
    // The sum of the key words modulo the table size, when that is a power of two.
    for (unsigned i = 0; i < keyLength; ++i) c = (c + key[i]) & mask;
    cursor = c;
}

void RNGTable::SetKey(uint32_t word) {
    CopyKey(&word, 1);
    SetCursorFromKey();
}

void RNGTable::SetKey(const uint32_t* words, unsigned count) {
    CopyKey(words, count);
    SetCursorFromKey();
}

void RNGTable::GetKey(uint32_t* out) const {
    if (keyLength > 0) std::memcpy(out, key, sizeof(uint32_t) * keyLength);
}

uint32_t RNGTable::GenerateU32() {
    // Counted even when there is no table.
    ++generationCount;
    if (!table) return 0;
    uint32_t word = table[cursor];
    cursor = (cursor + 1) & mask;
    return word;
}

void RNGTable::GenerateSkip(unsigned n) {
    // Lands where n single draws would, in one step.
    cursor = (cursor + n) & mask;
    generationCount += n;
}

void RNGTable::Reset() {
    cursor = 0;
    generationCount = 0;
}
