// The resource pack's cost next to plain zlib, on the game's own built pack:
// BM_PackVsZlib reads every entry through the reader and inflates the same
// zlib streams with zlib alone, in turns in one loop, and reports their ratio
// (so machine load hits both alike); then the deciphering alone.
#include "foundation/cipher_rc4.h"
#include "foundation/file_pack_stream.h"
#include "foundation/pack_key.h"
#include "platform/host/paths.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    uint32_t size;
    std::vector<unsigned char> zipped;  // the deciphered zlib stream
};

// The built pack, read apart here without the reader: its index and every
// entry deciphered to its plain zlib stream.
struct Fixture {
    bool ok = false;
    unsigned char key[PACK_KEY_LENGTH];
    std::vector<Entry> entries;
    size_t largest = 0;
    long long totalBytes = 0;
    long long storedBytes = 0;

    Fixture() {
        BuildPackKey(key);
        std::ifstream in(BRICKFALL_ASSETS_DIR "/media.pack", std::ios::binary);
        std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (file.size() < PackHeader::SIZE) return;
        PackHeader header;
        std::memcpy(header.bytes, file.data(), PackHeader::SIZE);
        uint32_t indexSize = header.IndexSize();
        if (indexSize > file.size() - PackHeader::SIZE) return;
        std::vector<char> index(file.begin() + PackHeader::SIZE, file.begin() + PackHeader::SIZE + indexSize);
        CipherRC4 cipher;
        cipher.Initialize(key, PACK_KEY_LENGTH, 255);
        cipher.Encrypt(index.data(), indexSize);
        uint32_t at = 0;
        for (uint32_t n = 0; n < header.EntryCount(); ++n) {
            PackIndexEntry record;
            if (!record.Parse(index.data(), indexSize, at)) return;
            if (uint64_t(record.dataOffset) + record.storedSize > file.size()) return;
            Entry e;
            e.name = record.name;
            e.size = record.size;
            e.zipped.assign(file.begin() + record.dataOffset, file.begin() + record.dataOffset + record.storedSize);
            cipher.Initialize(key, PACK_KEY_LENGTH, (record.storedSize & 0xFFF) + 255);
            cipher.Encrypt(e.zipped.data(), record.storedSize);
            if (e.size > largest) largest = e.size;
            totalBytes += e.size;
            storedBytes += record.storedSize;
            entries.push_back(std::move(e));
        }
        host::SetAssetRoot(BRICKFALL_ASSETS_DIR);
        ok = !entries.empty();
    }
};

Fixture& Get() {
    static Fixture fixture;
    return fixture;
}

bool ReadEveryEntry(FilePackStream& pack, const Fixture& f, std::vector<unsigned char>& buffer) {
    for (const Entry& e : f.entries) {
        IIOStream* s = pack.Open(FileName(e.name.c_str()), IIOStream::STREAM_READ);
        if (!s) return false;
        benchmark::DoNotOptimize(s->Read(buffer.data(), int(e.size)));
        pack.Close(s);
    }
    return true;
}

bool InflateEveryEntry(const Fixture& f, std::vector<unsigned char>& buffer) {
    for (const Entry& e : f.entries) {
        uLongf length = uLongf(buffer.size());
        if (uncompress(buffer.data(), &length, e.zipped.data(), uLong(e.zipped.size())) != Z_OK) return false;
        benchmark::DoNotOptimize(buffer.data());
    }
    return true;
}

bool Ready(benchmark::State& state, const Fixture& f) {
    if (!f.ok) state.SkipWithError("no built media.pack (build the content first)");
    return f.ok;
}

void Describe(benchmark::State& state, const Fixture& f) {
    state.SetBytesProcessed(state.iterations() * f.totalBytes);
    state.counters["entries"] = double(f.entries.size());
    state.counters["MB"] = double(f.totalBytes) / 1e6;
    state.counters["stored_MB"] = double(f.storedBytes) / 1e6;
}

// Both in turns; the ratio is the reader's time over zlib's.
void BM_PackVsZlib(benchmark::State& state) {
    Fixture& f = Get();
    if (!Ready(state, f)) return;
    std::vector<unsigned char> buffer(f.largest + 1);
    FilePackStream pack;
    if (!pack.LoadFilePack(FileName("media.pack"), f.key, PACK_KEY_LENGTH)) {
        state.SkipWithError("pack did not load");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double ours = 0, zlib = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        bool read = ReadEveryEntry(pack, f, buffer);
        Clock::time_point t1 = Clock::now();
        bool inflated = InflateEveryEntry(f, buffer);
        Clock::time_point t2 = Clock::now();
        if (!read || !inflated) {
            state.SkipWithError("read failed");
            return;
        }
        ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
        zlib += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    double n = double(state.iterations());
    state.counters["pack_ms"] = ours / n;
    state.counters["zlib_ms"] = zlib / n;
    state.counters["ratio"] = zlib > 0 ? ours / zlib : 0;
    Describe(state, f);
}
BENCHMARK(BM_PackVsZlib)->Unit(benchmark::kMillisecond);

// What the reader does per entry besides inflating: copy the scheduled
// cipher, drop, decipher.
void BM_DecipherOnly(benchmark::State& state) {
    Fixture& f = Get();
    if (!Ready(state, f)) return;
    std::vector<unsigned char> buffer(f.largest * 2 + 64);
    CipherRC4 scheduled, cipher;
    scheduled.Initialize(f.key, PACK_KEY_LENGTH, 0);
    for (auto _ : state)
        for (const Entry& e : f.entries) {
            cipher = scheduled;
            cipher.Drop((unsigned(e.zipped.size()) & 0xFFF) + 255);
            cipher.Encrypt(e.zipped.data(), buffer.data(), unsigned(e.zipped.size()));
            benchmark::DoNotOptimize(buffer.data());
        }
    Describe(state, f);
}
BENCHMARK(BM_DecipherOnly)->Unit(benchmark::kMillisecond);

// One full key schedule (256 passes): the reason the reader runs it once per pack.
void BM_KeySchedule(benchmark::State& state) {
    Fixture& f = Get();
    CipherRC4 cipher;
    for (auto _ : state) {
        cipher.Initialize(f.key, PACK_KEY_LENGTH, 0);
        benchmark::DoNotOptimize(cipher.S[0]);
    }
}
BENCHMARK(BM_KeySchedule)->Unit(benchmark::kMicrosecond);

}  // namespace
