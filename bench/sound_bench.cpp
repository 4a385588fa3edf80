// The sound library's mixer thread at work: one block of 1024 sample frames of the
// intro's own module, as fmod.dll and the Linux layer mix it, with and without the
// noise unit. A block lasts 1024 / 44100 s = 23.2 ms of sound; the time to mix it
// over that is the mixer thread's share of one core.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "assets/embedded.h"
#include "audio/music.h"
#include "audio/openmpt/sound_engine.h"

namespace {

void mixBlocks(benchmark::State& state, bool noise)
{
    SoundEngine engine(soundMixRate, FSOUND_MIXER_INT16);
    const EmbeddedFile module = embeddedFile(EmbeddedName::module);
    FMUSIC_MODULE* song = engine.loadModule(module.data, module.length);
    if (song == nullptr) {
        state.SkipWithError("the built-in module does not load");
        return;
    }
    engine.play(song);
    engine.setActive(engine.createUnit(noiseDsp, noisePriority, nullptr), noise);
    static int16_t block[mixBlockFrames * 2];
    for (auto _ : state) {
        engine.mix(block, mixBlockFrames);
        benchmark::DoNotOptimize(block);
    }
    state.counters["cpu_per_second_of_sound"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * mixBlockFrames / soundMixRate,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MixBlockOfMusic(benchmark::State& state)
{
    mixBlocks(state, false);
}

void BM_MixBlockOfMusicUnderNoise(benchmark::State& state)
{
    mixBlocks(state, true);
}

BENCHMARK(BM_MixBlockOfMusic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixBlockOfMusicUnderNoise)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
