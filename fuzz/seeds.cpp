// Writes the binary seed corpora of the fuzz targets into fuzz/corpus/<target>/
// with the game's own writers; the text seeds there are written by hand. Given
// the built media.pack as well, it adds the smallest real font, model and XML
// entries. scripts/fuzz.sh seeds runs it; its output is committed.
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/file_pack_stream.h"
#include "foundation/memory_stream.h"
#include "foundation/pack_key.h"
#include "foundation/sha1.h"
#include "fuzz/pack_support.h"
#include "fuzz/support.h"
#include "graphics/font_descriptor.h"
#include "graphics/model.h"
#include "platform/host/jpeg_writer.h"
#include "platform/host/png_writer.h"
#include "shell/game_save.h"
#include "shell/save_state.h"

namespace {

// The corpus folder from the command line. main sets it before any seeds are made, since every Put
// builds its path from it.
std::string gRoot;

// Makes the target's folder if needed and replaces a seed of the same name. With size 0 the write
// is skipped, so data may be null and an empty file results.
void Put(const char* target, const char* name, const void* data, size_t size) {
    std::filesystem::create_directories(gRoot + "/" + target);
    std::string path = gRoot + "/" + target + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size)) fuzz::Fail("cannot write a seed");
    std::fclose(f);
}

void Put(const char* target, const char* name, const std::vector<uint8_t>& bytes) {
    Put(target, name, bytes.data(), bytes.size());
}

void Put(const char* target, const char* name, MemoryStream& s) { Put(target, name, s.GetData(), size_t(s.GetSize())); }

// ------------------------------------------------------------------ pack

struct PlainEntry {
    std::string name;  // with '\' separators, as in the index
    std::vector<uint8_t> data;
};

void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[4];
    fuzz::StoreU32(b, v);
    out.insert(out.end(), b, b + 4);
}

// A plain pack: header, index, then every entry's zlib data.
std::vector<uint8_t> PlainPack(const std::vector<PlainEntry>& entries) {
    // The data is compressed first because the index, which comes before it in the pack, records
    // each entry's compressed size and position.
    std::vector<std::vector<uint8_t>> packed;
    for (const PlainEntry& e : entries) {
        // compressBound gives the worst case for the buffer; compress2 then sets size to the bytes
        // really written, and the resize cuts off the rest. Empty data still yields a short zlib
        // stream, so its stored size is not 0.
        uLongf size = compressBound(uLong(e.data.size()));
        std::vector<uint8_t> z(size);
        compress2(z.data(), &size, e.data.data(), uLong(e.data.size()), 9);
        z.resize(size);
        packed.push_back(z);
    }
    size_t indexSize = 0;
    // One index entry is a u32 name length, the name with its terminating zero, and three u32
    // values: offset, plain size and stored size. "xml\settings.xml" has 16 characters and so
    // takes 4 + 16 + 1 + 12 = 33 bytes.
    for (const PlainEntry& e : entries) indexSize += 4 + e.name.size() + 1 + 12;
    std::vector<uint8_t> index;
    // Offsets count from the start of the pack, so the index size must be known before the index
    // is built. For the three entries of PackSeeds it is 33 + 32 + 26 = 91, which puts the first
    // data at 76 + 91 = 167.
    uint32_t at = uint32_t(PackHeader::SIZE + indexSize);
    for (size_t i = 0; i < entries.size(); ++i) {
        AppendU32(index, uint32_t(entries[i].name.size() + 1));
        index.insert(index.end(), entries[i].name.begin(), entries[i].name.end());
        index.push_back(0);
        AppendU32(index, at);
        AppendU32(index, uint32_t(entries[i].data.size()));
        AppendU32(index, uint32_t(packed[i].size()));
        at += uint32_t(packed[i].size());
    }
    std::vector<uint8_t> pack(PackHeader::SIZE, 0);
    // Copies the seven letters and their terminating zero. The digest field stays zero here;
    // EncipherPack fills it in.
    std::memcpy(pack.data(), "BRKPACK", 8);
    fuzz::StoreU32(&pack[PackHeader::COUNT_AT], uint32_t(entries.size()));
    fuzz::StoreU32(&pack[PackHeader::INDEX_SIZE_AT], uint32_t(index.size()));
    pack.insert(pack.end(), index.begin(), index.end());
    // The order must be that of the index loop, or the offsets recorded there would point at the
    // wrong data.
    for (const std::vector<uint8_t>& z : packed) pack.insert(pack.end(), z.begin(), z.end());
    return pack;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    Nox::Array<uint8_t> bytes;
    if (!Nox::ReadWholeFile(path.c_str(), bytes)) fuzz::Fail("cannot read a written seed");
    return std::vector<uint8_t>(bytes.data, bytes.data + bytes.count);
}

// Leaves out the terminating zero, so the seed holds just the characters.
std::vector<uint8_t> Text(const char* t) { return std::vector<uint8_t>(t, t + std::strlen(t)); }

void PackSeeds() {
    // Three different cases for the reader: short text, a long run of one byte that compresses
    // well, and an entry with no data.
    std::vector<PlainEntry> entries = {
        {"xml\\settings.xml", Text("<Settings><Gold start=\"10\"/></Settings>")},
        {"fonts\\small.kfd", std::vector<uint8_t>(200, 7)},
        {"empty.bin", {}},
    };
    std::vector<uint8_t> plain = PlainPack(entries);
    Put("pack_plain", "three_entries", plain);
    Put("pack_plain", "one_entry", PlainPack({entries[0]}));
    Put("pack_plain", "no_entries", PlainPack({}));
    // Works in place, so the plain seeds have to be written before this; from here on the same
    // vector holds the enciphered pack.
    fuzz::EncipherPack(plain);
    Put("pack_raw", "three_entries", plain);

    // The seeds are only worth having when the reader takes them whole.
    FilePackStream pack;
    unsigned char key[PACK_KEY_LENGTH];
    BuildPackKey(key);
    std::string path = fuzz::WriteScratch("seed.pack", plain.data(), plain.size());
    if (!pack.LoadFilePack(FileName(path.c_str()), key, PACK_KEY_LENGTH) || pack.GetFileCount() != 3)
        fuzz::Fail("the seed pack does not load");
    // The name is given with '/' although the index stores '\', so this also checks that the
    // reader matches the two. The size compared is that of the uncompressed data.
    IIOStream* s = pack.Open(FileName("xml/settings.xml"), IIOStream::STREAM_READ);
    if (!s || s->GetSize() != int(entries[0].data.size())) fuzz::Fail("the seed pack's entry does not read");
    pack.Close(s);
}

// ------------------------------------------------------------------ saves

void SaveSeeds() {
    SaveState* state = SaveState::GetInstance();
    state->Initialize();
    MemoryStream fresh(FileName("fresh"), 1024, 0, IIOStream::STREAM_READWRITE);
    // Written straight after Initialize, so this seed is the starting state; the changes below go
    // into the same shared instance and show up only in the next seed.
    state->Serialize(fresh);
    Put("user_save", "fresh", fresh);

    state->Unlock(3, BRICK_SOURCE_PRIZE);
    state->Unlock(9, BRICK_SOURCE_ARCADE);
    SkinTransform t = {0.1f, -0.2f, 0.5f, 0.25f, 1.0f, {0, 0, 0, 0}};
    state->SetSkinTransform(37, t);
    state->SetTimer(TIMER_PLAY, 1234.5);
    // Changes a copy and sets it back, so the fields not named here keep their values.
    UserData user = state->GetUserData();
    user.gold = 250;
    user.selectedSkin = 3;
    state->SetUserData(user);
    MemoryStream played(FileName("played"), 1024, 0, IIOStream::STREAM_READWRITE);
    state->Serialize(played);
    Put("user_save", "played", played);

    // The old forms: a version-256 timer block of three doubles and a single
    // version-256 skin transform.
    MemoryStream old(FileName("old"), 1024, 0, IIOStream::STREAM_READWRITE);
    // The fourth argument of each header matches the number of bytes written right after it: 16,
    // 32 and 36. Changing one without the other would put the following header in the wrong place.
    SaveState::WriteDataHeader(old, 0, 256, 16, 1);
    uint8_t format[16] = {2};
    old.Write(format, 16);
    SaveState::WriteDataHeader(old, 5, 256, 32, 1);
    // The fourth double only fills the block up to its 32 bytes.
    double timers[4] = {1, 2, 3, 0};
    old.Write(timers, 32);
    SaveState::WriteDataHeader(old, 6, 256, 36, 1);
    old.Write(&t, 36);
    Put("user_save", "old_blocks", old);
}

// Lays out an input as the profile_save target takes it apart: flags, index length with the low
// byte first, index, and the profile as the remainder. An index of 300 bytes gives the length
// bytes 0x2C and 0x01. The length has 16 bits, so the index must stay below 65536 bytes.
std::vector<uint8_t> ProfileInput(uint8_t flags, const std::vector<uint8_t>& index, const std::vector<uint8_t>& profile) {
    std::vector<uint8_t> out = {flags, uint8_t(index.size()), uint8_t(index.size() >> 8)};
    out.insert(out.end(), index.begin(), index.end());
    out.insert(out.end(), profile.begin(), profile.end());
    return out;
}

void ProfileSeeds() {
    // The plain form: the system header, one profile header, the profile.
    std::vector<uint8_t> index(2 * GameSave::HEADER_SIZE, 0);
    fuzz::StoreU32(&index[0], GameSave::HEADER_SIZE);
    fuzz::StoreU32(&index[12], 1);
    fuzz::StoreU32(&index[GameSave::HEADER_SIZE], GameSave::HEADER_SIZE);
    std::memcpy(&index[GameSave::HEADER_SIZE + 4], "player1", 7);
    std::vector<uint8_t> profile = Text("level=3;gold=120;name=Ann");
    // Flags 3 make the target compute the profile's digest and encipher the profile. Flags 1 in
    // the next seed leave the digest in the header at zero, so the same profile does not match it.
    Put("profile_save", "plain_one_profile", ProfileInput(3, index, profile));
    Put("profile_save", "plain_bad_digest", ProfileInput(1, index, profile));

    // The enciphered form, written by the manager itself.
    const uint8_t keyA[GameSave::KEY_SIZE] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    const uint8_t keyB[GameSave::KEY_SIZE] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0};
    std::string folder = fuzz::ScratchDir() + "/seed_profiles";
    std::filesystem::create_directories(folder);
    GameSave* saves = GameSave::GetInstance();
    saves->Initialize(folder.c_str(), 7, keyA, keyB);
    saves->Save("player1", profile.data(), uint32_t(profile.size()));
    saves->Save("second", "xy", 2);
    // Both files exist only once the saves above have run. An input has room for one profile file,
    // so "second" appears in the index without its data.
    Put("profile_save", "enciphered_two_profiles",
        ProfileInput(0, ReadFile(folder + "/system.sav"), ReadFile(folder + "/player1.sav")));
}

// ------------------------------------------------------------------ models, fonts

void ModelSeeds() {
    Nox::Model cube;
    Nox::CreateCube(2.0f, cube);
    MemoryStream out(FileName("cube.qem"), 4096, 0, IIOStream::STREAM_READWRITE);
    cube.Serialize(out);
    Put("model_qem", "cube", out);

    Nox::Model rig;
    Nox::CreateCylinder(6, 1.0f, 2.0f, rig);
    // Joints come first because the parent link and the key frames refer to them by index: "root"
    // is 0 and "tip" is 1.
    rig.AddJoint(CString<wchar_t>(L"root"));
    rig.AddJoint(CString<wchar_t>(L"tip"));
    rig.SetJointParent(1, 0);
    Nox::Transform up;
    up.SetPos(Vector3(0, 1, 0));
    // The tip joint moves from the identity transform at time 0 to one unit up at 0.5, so the file
    // carries animation as well as skinning.
    rig.AddKeyFrame(1, 0.0f, Nox::Transform());
    rig.AddKeyFrame(1, 0.5f, up);
    rig.AddWeight(1.0f);
    rig.AddWeight(0.5f);
    // Even positions get joint 0 with weight 1.0, odd ones joint 1 with weight 0.5, so both joints
    // and both weights are in use.
    for (int p = 0; p < rig.GetPosCount(); ++p) rig.AddSkin(p, p % 2, p % 2);
    MemoryStream skinned(FileName("rig.qem"), 4096, 0, IIOStream::STREAM_READWRITE);
    rig.Serialize(skinned);
    Put("model_qem", "skinned_cylinder", skinned);

    // Nothing is added to this model, so the reader also gets a file without any geometry.
    Nox::Model empty;
    MemoryStream none(FileName("empty.qem"), 256, 0, IIOStream::STREAM_READWRITE);
    empty.Serialize(none);
    Put("model_qem", "empty", none);
}

void FontSeeds() {
    FontDescriptorWriter w;
    w.header.size1 = 24;
    w.header.size2 = 24;
    w.header.ascent = 18;
    w.header.descent = -6;
    w.header.lineSpacing = 28;
    w.header.trackingH = 1;
    w.header.underlineOffset = 3;
    w.header.underlineThickness = 1.5f;
    for (int c = 32; c < 48; ++c) {
        FontDescriptorGlyph& g = w.AddGlyph(uint16_t(c));
        // Each glyph takes one sixteenth of the texture's width: character 33 runs from 0.0625 to
        // 0.125.
        g.u0 = float(c - 32) / 16;
        g.u1 = float(c - 31) / 16;
        g.v1 = 0.5f;
        g.width = 12;
        g.height = 20;
        g.yOffset = -18;
        g.bottomOffset = 2;
        g.xAdvance = 13;
    }
    // One more glyph far from the run 32 to 47, so the character codes have a wide gap.
    w.AddGlyph(0x3002).xAdvance = 24;
    // Neither 'A' nor 'V' has a glyph in this font, while '!' and '#' in the next pair both do.
    w.AddKerning('A', 'V', -1.5f);
    w.AddKerning('!', '#', 2.0f);
    MemoryStream out(FileName("f.kfd"), 2048, 0, IIOStream::STREAM_READWRITE);
    w.Write(out);
    Put("font", "sixteen_glyphs", out);
}

// ------------------------------------------------------------------ images

void ImageSeeds() {
    const int w = 6, h = 4;
    std::vector<uint8_t> rgba(w * h * 4), rgb(w * h * 3);
    for (int i = 0; i < w * h; ++i) {
        // The casts keep the low eight bits, so red wraps (pixel 7 gives 280, stored as 24). Alpha
        // alternates between 128 and 255 to give the PNG partly transparent pixels.
        uint8_t px[4] = {uint8_t(i * 40), uint8_t(255 - i * 10), uint8_t(i * 7), uint8_t(i % 2 ? 255 : 128)};
        std::memcpy(&rgba[i * 4], px, 4);
        // Copies three of the four bytes, which drops the alpha for the JPEG encoder.
        std::memcpy(&rgb[i * 3], px, 3);
    }
    std::string png = fuzz::ScratchDir() + "/seed.png";
    host::WritePng(png.c_str(), rgba.data(), w, h);
    // The PNG writer takes a path, not a buffer, so its result goes through the scratch folder and
    // is read back.
    Put("image_texture", "rgba.png", ReadFile(png));
    std::vector<uint8_t> jpeg;
    host::EncodeJpeg(rgb.data(), w, h, 80, jpeg);
    Put("image_texture", "rgb.jpeg", jpeg);
    Put("image_photo", "small.jpeg", jpeg);
    // Encodes the first pixel alone. The vector is used again, so the larger image has to be
    // written out before this.
    host::EncodeJpeg(rgb.data(), 1, 1, 30, jpeg);
    Put("image_photo", "one_pixel.jpeg", jpeg);
}

// ------------------------------------------------------------------ from the content

// The smallest entries of the built pack whose names end in each suffix.
void ContentSeeds(const char* packPath) {
    FilePackStream pack;
    unsigned char key[PACK_KEY_LENGTH];
    BuildPackKey(key);
    std::string path = std::filesystem::absolute(packPath).string();  // relative paths are asset names
    if (!pack.LoadFilePack(FileName(path.c_str()), key, PACK_KEY_LENGTH)) fuzz::Fail("cannot read the built pack");
    const struct {
        const char* suffix;
        const char* target;
        int count;
    } kinds[] = {{".kfd", "font", 1}, {".qem", "model_qem", 2}, {".xml", "xml", 3}, {".dae", "model_collada", 1},
                 {".obj", "model_obj", 1}};
    for (const auto& kind : kinds) {
        // Sorted by size with the smallest first; a multimap, so entries of equal size do not
        // replace one another.
        std::multimap<int, std::string> bySize;
        for (int i = 0; i < pack.GetFileCount(); ++i) {
            std::string name = pack.GetFileName(i);
            size_t n = std::strlen(kind.suffix);
            // The length test must come first: for a name shorter than the suffix, the subtraction
            // would wrap around.
            if (name.size() < n || name.compare(name.size() - n, n, kind.suffix) != 0) continue;
            IIOStream* s = pack.Open(FileName(name.c_str()), IIOStream::STREAM_READ);
            if (!s) continue;
            bySize.insert({s->GetSize(), name});
            pack.Close(s);
        }
        int taken = 0;
        // Stops at the end of the map when the pack has fewer entries of a kind than asked for.
        for (auto it = bySize.begin(); it != bySize.end() && taken < kind.count; ++it, ++taken) {
            IIOStream* s = pack.Open(FileName(it->second.c_str()), IIOStream::STREAM_READ);
            std::vector<uint8_t> bytes(size_t(s->GetSize()));
            if (!bytes.empty()) s->Read(bytes.data(), int(bytes.size()));
            pack.Close(s);
            // Separators become '_' so the name stays one file in the target's folder:
            // "fonts\small.kfd" turns into "content_fonts_small.kfd".
            std::string file = "content_" + it->second;
            for (char& c : file)
                if (c == '\\' || c == '/') c = '_';
            Put(kind.target, file.c_str(), bytes);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [media.pack]\n", argv[0]);
        return 2;
    }
    gRoot = argv[1];
    PackSeeds();
    SaveSeeds();
    ProfileSeeds();
    ModelSeeds();
    FontSeeds();
    ImageSeeds();
    if (argc > 2) ContentSeeds(argv[2]);
    return 0;
}
