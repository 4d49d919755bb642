/*
 * Feeds an SDL audio device from a mixing callback. Open stores the callback and context before it
 * starts the device, then SDL's thread calls Pull, which turns a byte count into frames and passes
 * the buffer on. Close undoes whatever part of Open succeeded, so Open also uses it to clean up
 * after a failure.
 */
#include "platform/sound/audio_output.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/sound/sound_engine.h"

namespace NoxSound {

void AudioOutput::Pull(void* user, uint8_t* stream, int length) {
    AudioOutput* self = static_cast<AudioOutput*>(user);
    // A frame is one 16-bit sample per channel, so 4096 stereo bytes are 1024 frames.
    uint32_t frames = uint32_t(length) / (2 * kChannels);
    if (self->callback == nullptr) {
        std::memset(stream, 0, size_t(length));
        return;
    }
    self->callback(self->context, reinterpret_cast<int16_t*>(stream), frames);
}

bool AudioOutput::Open(MixCallback fn, void* ctx) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio (%s)\n", SDL_GetError());
        return false;
    }
    audioInit = true;
    callback = fn;
    context = ctx;
    SDL_AudioSpec want, have;
    SDL_zero(want);
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &AudioOutput::Pull;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the device wants.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        std::fprintf(stderr, "sound: no audio device (%s)\n", SDL_GetError());
        Close();
        return false;
    }
    // SDL opens devices paused, so no sound is pulled before this call.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioOutput::Close() {
    // The device goes first: once it is closed, Pull no longer runs and the callback can be
    // cleared.
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    if (audioInit) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInit = false;
    }
    callback = nullptr;
    context = nullptr;
}

void AudioOutput::Pause(bool pause) {
    if (device != 0) SDL_PauseAudioDevice(device, pause ? 1 : 0);
}

}  // namespace NoxSound
