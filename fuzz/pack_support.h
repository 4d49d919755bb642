// The two pack targets: one feeds raw bytes, the other a plain pack that is
// enciphered first; both then read the pack the way the game does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Loads the pack at path with the game's key and reads every entry through
// two streams at once, with seeks, then closes them.
void ReadPack(const std::string& path);

// Turns a plain pack into what the reader expects, in place: the index
// digest filled in, every entry the index names (where it lies inside the
// bytes) and then the index enciphered with the game's key. A plain pack is
// laid out as the writer's output before enciphering: 76-byte header, index,
// zlib data.
void EncipherPack(std::vector<uint8_t>& pack);

}  // namespace fuzz
