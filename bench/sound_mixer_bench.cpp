// Mixing cost per block of the sound engine's mixer, by voice count.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/sound/mixer.h"

// Starts the voices once, then times only the mixing of 1024-frame stereo blocks.
static void BM_MixBlock(benchmark::State& state) {
    using namespace NoxSound;
    std::vector<int16_t> samples(48000);
    // A sawtooth from -10000 to 9999, within int16_t: sample 541 gives 20017, which wraps to 17
    // and becomes -9983.
    for (size_t i = 0; i < samples.size(); i++) samples[i] = int16_t((i * 37) % 20000 - 10000);
    Clip clip = {1, 1, 44100, uint32_t(samples.size()), samples.data(), 1};
    Mixer mixer;
    for (int i = 0; i < state.range(0); i++) {
        VoiceStart v = {};
        v.playingId = uint32_t(i + 1);
        v.clip = &clip;
        v.bus = i % 2 ? BUS_MUSIC : BUS_EFFECTS;
        v.gain = 0.1f;
        v.pitch = 1.0f + 0.01f * float(i);
        // Looping keeps the voice count constant however many blocks are timed.
        v.loop = true;
        mixer.StartVoice(v);
    }
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(8)->Arg(32)->Arg(64);
