#include <gtest/gtest.h>

#include <cstdlib>

#include "app/build_assets.h"
#include "app/noise_switch.h"
#include "app/opening.h"
#include "audio/music.h"
#include "audio/openmpt/sound_engine.h"

namespace {

// From the main part on the loop sets the unit on every pass, so a state left over
// from anywhere else is corrected by the next pass, in both directions.
TEST(NoiseSwitch, EveryMainPartPassSetsTheUnitToTheInterludeState)
{
    ASSERT_EQ(buildAssetsOnce(), nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FMUSIC_MODULE* music = openSound();
    ASSERT_NE(noiseUnit, nullptr) << "no sound device, not even SDL's dummy one";
    const struct {
        int32_t elapsedMs;
        bool on;
    } cases[] = {{8201, false}, {233200, false}, {233201, true}, {253199, true}, {253200, false}, {533201, true}};
    for (const auto& c : cases) {
        for (const signed char before : {0, 1}) {
            FSOUND_DSP_SetActive(noiseUnit, before);
            switchNoiseUnit(c.elapsedMs);
            EXPECT_EQ(noiseUnit->active.load(), c.on) << c.elapsedMs << " ms, unit " << int{before} << " before";
        }
    }
    // The opening leaves the unit as it is.
    for (const signed char before : {0, 1}) {
        FSOUND_DSP_SetActive(noiseUnit, before);
        switchNoiseUnit(openingLengthMs);
        EXPECT_EQ(noiseUnit->active.load(), before != 0) << "unit " << int{before} << " before";
    }
    closeSound(music);
}

}  // namespace
