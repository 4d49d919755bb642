// The resource pack reader past its digest: the input is a plain pack that
// is enciphered here with the game's key, so mutations reach the index walk,
// the entry checks and inflate.
#include "fuzz/pack_support.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> pack(data, data + size);
    fuzz::EncipherPack(pack);
    fuzz::ReadPack(fuzz::WriteScratch("plain.pack", pack.data(), pack.size()));
    return 0;
}
