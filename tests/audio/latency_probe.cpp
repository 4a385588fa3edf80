// Measures how long after FMUSIC_PlaySong the module's first block is handed to
// the audio device: usage `sound_latency_probe [module.xm]` (default: a tiny test
// module). Set SDL_AUDIODRIVER to choose the device; without one it uses "dummy".

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "audio/music.h"
#include "audio/openmpt_sdl/sound_layer.h"
#include "tests/audio/test_module.h"

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<uint8_t> module = makeTestModule();
    if (argc > 1) {
        std::ifstream file(argv[1], std::ios::binary);
        module.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    constexpr int trials = 40;
    std::vector<double> milliseconds;
    int bufferFrames = 0;
    for (int trial = 0; trial < trials; ++trial) {
        FMUSIC_MODULE* song = openSound(module.data(), static_cast<uint32_t>(module.size()));
        SoundEngine* engine = liveSoundEngine();
        if (engine == nullptr || song == nullptr) {
            std::fprintf(stderr, "no device or module rejected (SDL_AUDIODRIVER=%s)\n", std::getenv("SDL_AUDIODRIVER"));
            closeSound(song);
            return 1;
        }
        bufferFrames = liveDeviceBufferFrames();
        // Let the device settle into its rhythm, and start at a different phase each time.
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + 7 * trial));
        startMusic(song);
        while (engine->startLatencyNanoseconds() < 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        milliseconds.push_back(static_cast<double>(engine->startLatencyNanoseconds()) / 1e6);
        closeSound(song);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("driver %s, device buffer %d frames (%.1f ms at %d Hz)\n", std::getenv("SDL_AUDIODRIVER"), bufferFrames,
                1000.0 * bufferFrames / soundMixRate, soundMixRate);
    std::printf(
        "FMUSIC_PlaySong to first module block handed to the device, %d trials: "
        "min %.2f ms, median %.2f ms, max %.2f ms\n",
        trials, milliseconds.front(), milliseconds[milliseconds.size() / 2], milliseconds.back());
    return 0;
}
