// The SDL audio device: 48 kHz, signed 16-bit, stereo, pulled by SDL's own
// thread. Open fails when no device opens (no driver, headless machine); the
// engine then mixes into its null output instead.
#pragma once

#include <cstdint>

namespace NoxSound {

typedef void (*MixCallback)(void* context, int16_t* out, uint32_t frames);

class AudioOutput {
public:
    AudioOutput() : device(0), audioInit(false), callback(nullptr), context(nullptr) {}

    // Never call these with a lock the callback takes: SDL waits for the callback.
    bool Open(MixCallback fn, void* ctx);
    void Close();
    void Pause(bool pause);
    bool IsOpen() const { return device != 0; }

private:
    static void Pull(void* user, uint8_t* stream, int length);

    uint32_t device;
    bool audioInit;
    MixCallback callback;
    void* context;
};

}  // namespace NoxSound
