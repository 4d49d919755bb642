/*
 * Packs are built by the writer, or by hand byte by byte, and loaded back through the reader to
 * check that both sides agree on names, sizes, cipher drops and contents. A hand-made pack goes
 * from Record to RawPack to a file in the fixture's temporary directory, then through Load and
 * Open. The fixture's single reader is loaded repeatedly within some tests, so state left over
 * from one pack would show in the next. Loading judges the index, while bad entry data comes to
 * light on opening.
 */
#include "tools/pack_writer.h"

#include "foundation/cipher_rc4.h"
#include "foundation/file_pack_stream.h"
#include "foundation/pack_key.h"
#include "foundation/sha1.h"
#include "platform/host/paths.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The explicit length keeps zero bytes, which pack data is full of.
template <typename T>
std::string Bytes(const T* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Reads with one call sized by GetSize, so the stream must still be at its start. A short read
// shortens the result and a negative count empties it, so the caller's comparison fails instead of
// seeing padding.
std::string ReadAll(IIOStream* s) {
    std::string out(size_t(s->GetSize()), '\0');
    int n = s->Read(&out[0], int(out.size()));
    out.resize(size_t(n > 0 ? n : 0));
    return out;
}

// The same seed gives the same bytes on every run, which keeps the compressed lengths below
// repeatable.
std::vector<unsigned char> Random(size_t n, unsigned seed) {
    std::vector<unsigned char> out(n);
    for (size_t k = 0; k < n; ++k) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods and could compress, so the
        // top byte is used.
        out[k] = static_cast<unsigned char>(seed >> 24);
    }
    return out;
}

// compressBound covers the worst case, so the buffer cannot be too small, and compress2 then
// replaces n with the real length. The result predicts a pack's layout only while the writer
// compresses to the same length.
size_t StoredSize(const std::vector<unsigned char>& data) {
    uLongf n = compressBound(uLong(data.size()));
    std::vector<unsigned char> out(n);
    compress2(out.data(), &n, data.data(), uLong(data.size()), Z_BEST_COMPRESSION);
    return n;
}

// Random bytes whose level-9 zlib stream is exactly 'stored' bytes long.
std::vector<unsigned char> WithStoredSize(size_t stored) {
    // Random input grows a little when compressed, so the right length lies just below the target:
    // for 4096 the search runs from 4056 to 4095. 'stored' must be at least 40, or the subtraction
    // wraps.
    for (size_t n = stored - 40; n < stored; ++n) {
        std::vector<unsigned char> data = Random(n, unsigned(n));
        if (StoredSize(data) == stored) return data;
    }
    // No length fitted. Callers must check for this before using the data.
    return {};
}

// Writes the low byte first whatever the host's byte order: 98 becomes 98, 0, 0, 0.
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<unsigned char>(v >> (8 * k)));
}

// A pack around a hand-made plain index, with a correct digest.
std::vector<unsigned char> RawPack(const std::vector<unsigned char>& index, uint32_t count,
                                   const std::vector<unsigned char>& key, size_t tail = 64) {
    // The 76-byte header holds the entry count at 16, the index size at 20 and the digest at 44.
    // Bytes not set here stay zero.
    std::vector<unsigned char> pack(76, 0);
    for (int k = 0; k < 4; ++k) {
        pack[16 + k] = static_cast<unsigned char>(count >> (8 * k));
        pack[20 + k] = static_cast<unsigned char>(index.size() >> (8 * k));
    }
    // The digest covers the plain index, so it is taken from 'index' and not from the enciphered
    // copy made next.
    SHA1 sha;
    sha.Append(index.data(), unsigned(index.size()));
    sha.GenerateKey();
    sha.GetKey(pack.data() + 44);
    std::vector<unsigned char> enciphered = index;
    CipherRC4 c;
    c.Initialize(key.data(), int(key.size()), 255);
    c.Encrypt(enciphered.data(), unsigned(enciphered.size()));
    pack.insert(pack.end(), enciphered.begin(), enciphered.end());
    // Zeros take the place of entry data. The tail length fixes where the file ends, which the
    // out-of-range cases are measured against.
    pack.resize(pack.size() + tail, 0);
    return pack;
}

// The length is passed apart from the name so that the two can disagree. A sound record counts the
// terminating zero: "a.txt" has length 6, and its record takes 4 + 6 + 12 = 22 bytes.
std::vector<unsigned char> Record(const std::string& name, uint32_t nameLength, uint32_t offset, uint32_t size,
                                  uint32_t stored, bool terminate = true) {
    std::vector<unsigned char> r;
    PutU32(r, nameLength);
    r.insert(r.end(), name.begin(), name.end());
    if (terminate) r.push_back(0);
    PutU32(r, offset);
    PutU32(r, size);
    PutU32(r, stored);
    return r;
}

class PackRoundTripTest : public testing::Test {
protected:
    // Load passes bare file names, which resolve against this root, while Write uses the full path
    // in the same directory.
    void SetUp() override {
        host::SetAssetRoot(assets.Path());
        // BuildPackKey writes through a bare pointer, so the key needs its full length first.
        key.resize(PACK_KEY_LENGTH);
        BuildPackKey(key.data());
    }
    void TearDown() override { host::SetAssetRoot(""); }

    bool Write(const PackWriter& w, const char* file = "media.pack") {
        return w.WriteFile(assets.File(file), key.data(), int(key.size()));
    }
    bool Load(const char* file = "media.pack") {
        return reader.LoadFilePack(FileName(file), key.data(), int(key.size()));
    }

    test::TempDir assets;
    std::vector<unsigned char> key;
    FilePackStream reader;
};

}  // namespace

TEST_F(PackRoundTripTest, DirectoryThroughWriterAndReader) {
    test::TempDir source;
    ASSERT_TRUE(source.Write("Resources.XML", "<resources/>"));
    ASSERT_TRUE(source.Write("Textures/Menu/Logo.png", std::string(3000, 'L')));
    ASSERT_TRUE(source.Write("sound/bank.bnk", std::string(1, '\0')));
    ASSERT_TRUE(source.Write("empty.txt", ""));
    PackWriter w;
    ASSERT_TRUE(w.AddDirectory(source.Path())) << w.Error();
    ASSERT_TRUE(Write(w));

    ASSERT_TRUE(Load());
    // Four files were written, the empty one included. Names come back in lower case, with
    // backslashes, and sorted, so "sound\\bank.bnk" takes index 2.
    EXPECT_EQ(reader.GetFileCount(), 4);
    EXPECT_STREQ(reader.GetFileName(0), "empty.txt");
    EXPECT_STREQ(reader.GetFileName(1), "resources.xml");
    EXPECT_STREQ(reader.GetFileName(3), "textures\\menu\\logo.png");

    IIOStream* logo = reader.Open(FileName("textures/menu/logo.png"), IIOStream::STREAM_READ);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(ReadAll(logo), std::string(3000, 'L'));
    // Lookup accepts forward slashes but does not fold case, so the spelling used on disk is not
    // found.
    EXPECT_EQ(reader.Open(FileName("Textures/Menu/Logo.png"), IIOStream::STREAM_READ), nullptr);
    IIOStream* empty = reader.Open(FileName("empty.txt"), IIOStream::STREAM_READ);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetSize(), 0);
    EXPECT_TRUE(empty->IsEndOfStream());
    IIOStream* bank = reader.Open(FileName("sound/bank.bnk"), IIOStream::STREAM_READ);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(ReadAll(bank), std::string(1, '\0'));
    EXPECT_TRUE(reader.Close(logo));
    EXPECT_TRUE(reader.Close(empty));
    EXPECT_TRUE(reader.Close(bank));
}

// An entry's drop is (stored size & 0xFFF) + 255. It climbs to 4350 for 4095 stored bytes, falls
// back to 255 for 4096 and is 256 for 4097, so these two sizes sit on the wrap.
TEST_F(PackRoundTripTest, StoredSizesAroundTheDropWrap) {
    std::vector<unsigned char> at4096 = WithStoredSize(4096), at4097 = WithStoredSize(4097);
    ASSERT_FALSE(at4096.empty());
    ASSERT_FALSE(at4097.empty());
    PackWriter w;
    ASSERT_TRUE(w.Add("a.bin", at4096.data(), at4096.size()));
    ASSERT_TRUE(w.Add("b.bin", at4097.data(), at4097.size()));
    std::vector<unsigned char> pack;
    ASSERT_TRUE(w.Build(key.data(), int(key.size()), pack));

    // the entries decipher with drops of 255 and 256, checked outside the reader
    size_t indexSize = pack[20] | (pack[21] << 8);
    // Entry data starts right after the index. Two 22-byte records put it at 76 + 44 = 120.
    size_t first = 76 + indexSize;
    struct Blob {
        size_t at, stored;
        unsigned drop;
        const std::vector<unsigned char>* plain;
    } blobs[] = {{first, 4096, 255, &at4096}, {first + 4096, 4097, 256, &at4097}};
    // Entries lie back to back without padding. This also proves that the writer's streams have
    // the lengths StoredSize predicted, which the offsets above depend on.
    ASSERT_EQ(pack.size(), first + 4096 + 4097);
    for (const Blob& b : blobs) {
        std::vector<unsigned char> z(pack.begin() + long(b.at), pack.begin() + long(b.at + b.stored));
        CipherRC4 c;
        // RC4 is symmetric, so Encrypt also deciphers. The keystream moves on as it is used, so
        // each entry needs a freshly initialized cipher.
        c.Initialize(key.data(), int(key.size()), b.drop);
        c.Encrypt(z.data(), unsigned(z.size()));
        std::vector<unsigned char> out(b.plain->size());
        uLongf n = out.size();
        ASSERT_EQ(uncompress(out.data(), &n, z.data(), uLong(z.size())), Z_OK) << b.drop;
        EXPECT_EQ(out, *b.plain);
    }

    ASSERT_TRUE(Write(w));
    ASSERT_TRUE(Load());
    for (const char* name : {"a.bin", "b.bin"}) {
        IIOStream* s = reader.Open(FileName(name), IIOStream::STREAM_READ);
        ASSERT_NE(s, nullptr) << name;
        std::string got = ReadAll(s);
        const std::vector<unsigned char>& want = name[0] == 'a' ? at4096 : at4097;
        EXPECT_EQ(got, std::string(want.begin(), want.end()));
        EXPECT_TRUE(reader.Close(s));
    }
}

TEST_F(PackRoundTripTest, MalformedIndexesAreRefused) {
    // This comes to 98. Offsets count from the start of the file, not from the end of the index.
    const uint32_t dataAt = 76 + 4 + 6 + 12;  // after a one-record index named "a.txt"
    struct Case {
        const char* what;
        std::vector<unsigned char> index;
        uint32_t count;
    } cases[] = {
        {"count past the index", Record("a.txt", 6, dataAt, 1, 8), 2},
        {"huge count", Record("a.txt", 6, dataAt, 1, 8), 0xFFFFFFFFu},
        {"name runs past the index", Record("a.txt", 600, dataAt, 1, 8), 1},
        {"name length zero", Record("", 0, dataAt, 1, 8, false), 1},
        {"huge name length", Record("a.txt", 0xFFFFFFF0u, dataAt, 1, 8), 1},
        {"name not terminated", Record("a.txtx", 6, dataAt, 1, 8, false), 1},
        {"zero inside the name", Record(std::string("a\0txt", 5), 6, dataAt, 1, 8), 1},
        {"data past the file", Record("a.txt", 6, dataAt + 60, 1, 8), 1},
        {"stored size past the file", Record("a.txt", 6, dataAt, 1, 0xFFFFFFF0u), 1},
        {"size no deflate stream can reach", Record("a.txt", 6, dataAt, 0x7FFFFFFFu, 8), 1},
        {"bytes left after the records", Record("a.txt", 6, dataAt, 1, 8), 0},
    };
    // RawPack gives every index a matching digest and size, so a refusal comes from the records or
    // the count. With the default tail the one-record file ends at 162, so data at 158 with 8
    // stored bytes runs over.
    for (const Case& c : cases) {
        std::vector<unsigned char> pack = RawPack(c.index, c.count, key);
        ASSERT_TRUE(assets.Write("bad.pack", Bytes(pack.data(), pack.size())));
        EXPECT_FALSE(Load("bad.pack")) << c.what;
        // A refused pack must leave no entries behind, not even those read before the fault.
        EXPECT_EQ(reader.GetFileCount(), 0) << c.what;
        EXPECT_FALSE(reader.Exists(FileName("a.txt"))) << c.what;
    }
    // Sizes past what the reader ever holds, with stored data long enough
    // for a deflate stream to reach them (1.5 GiB from 2 MB passes the ratio
    // check): refused at load, before anything is allocated for them.
    const uint32_t kMost = FilePackStream::kMaxEntrySize;
    // Deflate can expand about 1032 times, so 2 MiB could reach 2,164,260,864 bytes, just above
    // 0x7FFFFFFF.
    const uint32_t kStored = 2u << 20;
    const struct {
        const char* what;
        uint32_t size, stored;
        bool loads;
    } sizes[] = {
        {"1.5 GiB", 0x60000000u, kStored, false},
        {"2 GiB - 1", 0x7FFFFFFFu, kStored, false},
        {"one past the most", kMost + 1, kStored, false},
        {"stored past the most", 1, kMost + 1, false},
        {"the most", kMost, kStored, true},
    };
    for (const auto& c : sizes) {
        // The tail is as long as the stored size, so the data ends exactly at the end of the file
        // and the range is valid.
        std::vector<unsigned char> pack = RawPack(Record("a.txt", 6, dataAt, c.size, c.stored), 1, key, c.stored);
        ASSERT_TRUE(assets.Write("big.pack", Bytes(pack.data(), pack.size())));
        EXPECT_EQ(Load("big.pack"), c.loads) << c.what;
    }
    // the same builder with a sound record is accepted
    std::vector<unsigned char> good = RawPack(Record("a.txt", 6, dataAt, 1, 8), 1, key);
    ASSERT_TRUE(assets.Write("good.pack", Bytes(good.data(), good.size())));
    EXPECT_TRUE(Load("good.pack"));
    EXPECT_TRUE(reader.Exists(FileName("a.txt")));
    // its entry data is no zlib stream: the open is undone
    EXPECT_EQ(reader.Open(FileName("a.txt"), IIOStream::STREAM_READ), nullptr);
    // A failed open must not stay counted as an open stream.
    EXPECT_EQ(reader.GetOpenStreamCount(), 0);
}

TEST_F(PackRoundTripTest, InflatedLengthMustMatchTheIndex) {
    // a real entry whose index claims one byte more than it inflates to
    const std::string text = "short text";
    uLongf n = compressBound(uLong(text.size()));
    std::vector<unsigned char> z(n);
    compress2(z.data(), &n, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()), 9);
    z.resize(n);
    const uint32_t dataAt = 76 + 4 + 6 + 12;
    // The text has 10 bytes, so the claims are 9, 10 and 11. A claim that is too small must fail
    // as well, not return a cut-off text.
    for (uint32_t claimed : {uint32_t(text.size() - 1), uint32_t(text.size()), uint32_t(text.size() + 1)}) {
        // No tail is added, so the real blob appended below lands exactly at dataAt.
        std::vector<unsigned char> pack = RawPack(Record("a.txt", 6, dataAt, claimed, uint32_t(z.size())), 1, key, 0);
        std::vector<unsigned char> blob = z;
        CipherRC4 c;
        // The drop must follow the stored size, or the data would decipher to noise and even the
        // correct claim would fail.
        c.Initialize(key.data(), int(key.size()), (uint32_t(z.size()) & 0xFFF) + 255);
        c.Encrypt(blob.data(), unsigned(blob.size()));
        pack.insert(pack.end(), blob.begin(), blob.end());
        ASSERT_TRUE(assets.Write("len.pack", Bytes(pack.data(), pack.size())));
        // A wrong length still loads, as only inflating the data can reveal it.
        ASSERT_TRUE(Load("len.pack"));
        IIOStream* s = reader.Open(FileName("a.txt"), IIOStream::STREAM_READ);
        if (claimed == text.size()) {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(ReadAll(s), text);
            EXPECT_TRUE(reader.Close(s));
        } else {
            EXPECT_EQ(s, nullptr) << claimed;
        }
    }
}
