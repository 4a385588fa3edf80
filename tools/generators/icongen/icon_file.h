#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/generators/icongen/icon_pictures.h"

// The pictures as one Windows icon file (.ico), in the order given. A picture smaller
// than `pngFrom` pixels is stored as a 32-bit bitmap with its mask, which every Windows
// reads (XP picks its sizes from these); from `pngFrom` up as the PNG `png` makes of
// it, which Vista and later read and which keeps the large sizes small. Every pixel is
// opaque. Sizes from 1 to 256.
std::vector<uint8_t> iconFile(const std::vector<IconPicture>& pictures, int32_t pngFrom,
                              const std::function<std::vector<uint8_t>(const IconPicture&)>& png);
