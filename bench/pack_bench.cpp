// The resource pack's cost next to plain inflate: reading every entry of a
// pack of a few MB, inflating the same zlib data without the pack, and the
// deciphering alone.
#include "foundation/cipher_rc4.h"
#include "foundation/file_pack_stream.h"
#include "foundation/pack_key.h"
#include "foundation/unzip.h"
#include "platform/host/paths.h"
#include "tools/pack_writer.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const int kEntries = 64;
const int kEntrySize = 64 * 1024;

struct Fixture {
    std::string dir;
    unsigned char key[PACK_KEY_LENGTH];
    std::vector<std::string> names;
    std::vector<std::vector<unsigned char>> zipped;  // each entry's plain zlib stream
    long long totalBytes = 0;

    Fixture() {
        BuildPackKey(key);
        char pattern[] = "/tmp/brickfall-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        dir = std::string(pattern) + "/";
        PackWriter writer;
        unsigned seed = 1;
        for (int e = 0; e < kEntries; ++e) {
            // text-like runs with some noise: compresses about 3 to 1
            std::vector<unsigned char> data(kEntrySize);
            for (int k = 0; k < kEntrySize; ++k) {
                seed = seed * 1664525u + 1013904223u;
                data[k] = (seed >> 28) < 5 ? static_cast<unsigned char>(seed >> 20) : static_cast<unsigned char>('a' + k % 13);
            }
            char name[32];
            std::snprintf(name, sizeof name, "data/entry_%02d.bin", e);
            names.push_back(name);
            writer.Add(name, data.data(), data.size());
            uLongf n = compressBound(uLong(data.size()));
            std::vector<unsigned char> z(n);
            compress2(z.data(), &n, data.data(), uLong(data.size()), Z_BEST_COMPRESSION);
            z.resize(n);
            zipped.push_back(z);
            totalBytes += kEntrySize;
        }
        if (!writer.WriteFile(dir + "media.pack", key, PACK_KEY_LENGTH)) std::abort();
        host::SetAssetRoot(dir);
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Fixture& Get() {
    static Fixture fixture;
    return fixture;
}

void BM_PackReadEveryEntry(benchmark::State& state) {
    Fixture& f = Get();
    std::vector<unsigned char> buffer(kEntrySize);
    for (auto _ : state) {
        FilePackStream pack;
        if (!pack.LoadFilePack(FileName("media.pack"), f.key, PACK_KEY_LENGTH)) {
            state.SkipWithError("pack did not load");
            return;
        }
        for (const std::string& name : f.names) {
            IIOStream* s = pack.Open(FileName(name.c_str()), IIOStream::STREAM_READ);
            if (!s) {
                state.SkipWithError("entry did not open");
                return;
            }
            benchmark::DoNotOptimize(s->Read(buffer.data(), kEntrySize));
            pack.Close(s);
        }
    }
    state.SetBytesProcessed(state.iterations() * f.totalBytes);
}
BENCHMARK(BM_PackReadEveryEntry)->Unit(benchmark::kMillisecond);

void BM_PlainInflate(benchmark::State& state) {
    Fixture& f = Get();
    std::vector<unsigned char> buffer(kEntrySize);
    for (auto _ : state)
        for (const std::vector<unsigned char>& z : f.zipped)
            benchmark::DoNotOptimize(UnzipData(z.data(), int(z.size()), buffer.data(), kEntrySize));
    state.SetBytesProcessed(state.iterations() * f.totalBytes);
}
BENCHMARK(BM_PlainInflate)->Unit(benchmark::kMillisecond);

// What the reader does per entry: copy the scheduled cipher, drop, decipher.
void BM_DecipherOnly(benchmark::State& state) {
    Fixture& f = Get();
    std::vector<unsigned char> buffer(kEntrySize * 2);
    CipherRC4 scheduled, cipher;
    scheduled.Initialize(f.key, PACK_KEY_LENGTH, 0);
    for (auto _ : state)
        for (const std::vector<unsigned char>& z : f.zipped) {
            cipher = scheduled;
            cipher.Drop((unsigned(z.size()) & 0xFFF) + 255);
            cipher.Encrypt(z.data(), buffer.data(), unsigned(z.size()));
            benchmark::DoNotOptimize(buffer.data());
        }
    state.SetBytesProcessed(state.iterations() * f.totalBytes);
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
