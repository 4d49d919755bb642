/*
 * Hands out words from one process-wide std::mt19937 behind a mutex, and reads seeds from text.
 * Drawing a word or asking for the seed first seeds the engine from std::random_device if nothing
 * has done so, so a fixed seed must be set before the first draw to cover the whole run. ParseSeed
 * touches no shared state.
 */
#include "platform/host/random.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <random>

namespace host {

namespace {

struct SharedTwister {
    std::mutex lock;
    std::mt19937 engine;
    uint32_t seed = 0;
    bool seeded = false;
};

// A function-local static is built on the first call, and C++ makes that thread-safe.
SharedTwister& Twister() {
    static SharedTwister twister;
    return twister;
}

// Caller holds the lock.
void SeedFromSystemIfNeeded(SharedTwister& twister) {
    if (twister.seeded) return;
    std::random_device device;
    twister.seed = device();
    twister.engine.seed(twister.seed);
    twister.seeded = true;
}

}  // namespace

uint32_t RandomNext() {
    SharedTwister& twister = Twister();
    std::lock_guard<std::mutex> guard(twister.lock);
    SeedFromSystemIfNeeded(twister);
    return static_cast<uint32_t>(twister.engine());
}

void SeedRandom(uint32_t seed) {
    SharedTwister& twister = Twister();
    std::lock_guard<std::mutex> guard(twister.lock);
    twister.seed = seed;
    twister.engine.seed(seed);
    twister.seeded = true;
}

uint32_t RandomSeed() {
    SharedTwister& twister = Twister();
    std::lock_guard<std::mutex> guard(twister.lock);
    SeedFromSystemIfNeeded(twister);
    return twister.seed;
}

bool ParseSeed(const char* text, uint32_t* seed) {
    if (!text || !seed) return false;
    // strtoull accepts signs and leading blanks; a seed has neither
    if (*text < '0' || *text > '9') return false;
    // base 0 would read a leading 0 as octal; seeds are decimal unless "0x"
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text += 2;
        base = 16;
        // strtoull would take a sign or blank after the prefix too, so "0x-1" has to fail here.
        if (!std::isxdigit(static_cast<unsigned char>(*text))) return false;
    }
    char* end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(text, &end, base);
    // "4294967295" passes, "4294967296" is too large, and "12a" fails because end stops at the
    // "a".
    if (errno != 0 || end == text || *end != '\0' || value > 0xFFFFFFFFull) return false;
    *seed = static_cast<uint32_t>(value);
    return true;
}

}  // namespace host
