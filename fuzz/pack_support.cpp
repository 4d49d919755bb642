/*
 * Enciphers plain packs and reads packs back, checking the reader against itself. EncipherPack
 * digests the plain index, enciphers the entries and then the index, all in place. ReadPack loads
 * a pack file, passes over entries that will not open and compares two streams over each one that
 * does. Both use the same key, built on first use.
 */
#include "fuzz/pack_support.h"

#include "foundation/cipher_rc4.h"
#include "foundation/file_pack_stream.h"
#include "foundation/pack_key.h"
#include "foundation/sha1.h"
#include "fuzz/support.h"

namespace fuzz {

namespace {

const unsigned char* Key() {
    static unsigned char key[PACK_KEY_LENGTH];
    static bool built = false;
    if (!built) {
        BuildPackKey(key);
        built = true;
    }
    return key;
}

// The cipher after its key schedule, which costs 65,536 swaps: made once.
const CipherRC4& Scheduled() {
    static CipherRC4 cipher;
    static bool made = false;
    if (!made) {
        cipher.Initialize(Key(), PACK_KEY_LENGTH, 0);
        made = true;
    }
    return cipher;
}

void Encipher(uint8_t* data, uint32_t size, unsigned drop) {
    // Works on a copy, because dropping and encrypting advance the cipher: the shared one must
    // stay at the start of its keystream for the next call.
    CipherRC4 cipher = Scheduled();
    cipher.Drop(drop);
    cipher.Encrypt(data, size);
}

void ReadAll(IIOStream& s, std::vector<uint8_t>& out) {
    out.clear();
    uint8_t chunk[4096];
    int n;
    while ((n = s.Read(chunk, sizeof chunk)) > 0) out.insert(out.end(), chunk, chunk + n);
}

}  // namespace

void ReadPack(const std::string& path) {
    FilePackStream pack;
    if (!pack.LoadFilePack(FileName(path.c_str()), Key(), PACK_KEY_LENGTH)) return;
    std::vector<uint8_t> first, second;
    for (int i = 0; i < pack.GetFileCount(); ++i) {
        const char* name = pack.GetFileName(i);
        if (!name) Fail("an entry in range has no name");
        IIOStream* a = pack.Open(FileName(name), IIOStream::STREAM_READ);
        if (!a) continue;
        IIOStream* b = pack.Open(FileName(name), IIOStream::STREAM_READ);
        if (!b) Fail("a second open of an open entry failed");
        ReadAll(*a, first);
        if (int(first.size()) != a->GetSize()) Fail("an entry read short");
        // Seeks beyond the end, back a little, then to the start; the entry must still read
        // exactly as it did through the first stream.
        b->Seek(3, IIOStream::STREAM_SEEK_END);
        b->Seek(-7, IIOStream::STREAM_SEEK_CURRENT);
        b->Seek(0, IIOStream::STREAM_SEEK_BEGIN);
        ReadAll(*b, second);
        if (first != second) Fail("two streams of one entry disagree");
        pack.Close(a);
        pack.Close(b);
    }
    pack.Exists(FileName("no/such/entry"));
    pack.UnloadFilePack();
}

void EncipherPack(std::vector<uint8_t>& pack) {
    if (pack.size() < PackHeader::SIZE) return;
    const uint32_t room = uint32_t(pack.size() - PackHeader::SIZE);
    const uint32_t indexSize = LoadU32(&pack[PackHeader::INDEX_SIZE_AT]);
    // The index size comes from the input, so a pack whose index would overrun its bytes is left
    // as it was.
    if (indexSize > room) return;
    uint8_t* index = &pack[PackHeader::SIZE];

    SHA1 sha;
    sha.Append(index, indexSize);
    sha.GenerateKey();
    sha.GetKey(&pack[PackHeader::DIGEST_AT]);

    // Entries first: their places are read from the plain index.
    const uint32_t count = LoadU32(&pack[PackHeader::COUNT_AT]);
    const uint32_t total = uint32_t(pack.size());
    uint32_t at = 0;
    for (uint32_t n = 0; n < count; ++n) {
        PackIndexEntry e;
        if (!e.Parse(reinterpret_cast<const char*>(index), indexSize, at)) break;
        // Subtracts instead of adding, since a 32-bit sum could wrap: in a 100-byte pack, offset
        // 90 plus size 0xFFFFFFF0 gives 74 and would pass.
        if (e.dataOffset > total || e.storedSize > total - e.dataOffset) continue;
        // The drop depends on the stored size: for 5000 bytes, 5000 & 0xFFF is 904, so 1159
        // keystream bytes are skipped.
        Encipher(&pack[e.dataOffset], e.storedSize, (e.storedSize & 0xFFF) + 255);
    }
    Encipher(index, indexSize, 255);
}

}  // namespace fuzz
