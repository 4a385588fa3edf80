#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "app/build_assets.h"
#include "app/timeline.h"
#include "audio/music.h"
#include "audio/openmpt/sound_engine.h"

namespace {

// The main part sets the unit on every frame, so a state left over from anywhere
// else is corrected by the next frame, in both directions.
TEST(NoiseSwitch, EveryMainPartFrameSetsTheUnitToTheInterludeState)
{
    ASSERT_EQ(buildAssetsOnce(), nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FMUSIC_MODULE* music = openSound();
    ASSERT_NE(noiseUnit, nullptr) << "no sound device, not even SDL's dummy one";
    static FrameBuffer frame;
    const struct {
        int32_t elapsedMs;
        bool on;
    } cases[] = {{8201, false}, {233200, false}, {233201, true}, {253199, true}, {253200, false}, {533201, true}};
    for (const auto& c : cases) {
        for (const signed char before : {0, 1}) {
            FSOUND_DSP_SetActive(noiseUnit, before);
            std::memset(frame.pixels, 0, sizeof frame.pixels);
            composeFrame(frame, c.elapsedMs);
            EXPECT_EQ(noiseUnit->active.load(), c.on) << c.elapsedMs << " ms, unit " << int{before} << " before";
        }
    }
    closeSound(music);
}

}  // namespace
