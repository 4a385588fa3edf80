#pragma once

// Prepares what the intro prepares before its first frame, without a window or sound:
// the font sheet and `font`, the logo, `pages`, the rotozoomer and twister textures.
// Returns null when all is ready, otherwise a message naming what failed. Safe to call
// more than once.
const char* loadIntroAssets();
