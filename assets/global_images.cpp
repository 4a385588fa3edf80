#include "assets/image.h"

// Defined together so that they are constructed in this order and released in
// the reverse one at exit.
Image rotoTexture;
Image twisterTextures[8];
Image twisterSideTexture;
Image fontSheet;
Image logoImage;
