#pragma once

// Decodes the built-in pictures and builds the font and the text pages, in the order
// the effects come to need them. Returns null when all were made, else one line
// saying which could not be made and why (valid until the next call). A second call
// makes them again; the caller frees the font in between.
const char* buildAssets();

// Splits the built-in page text into `pages` and sets `pageCount`, as buildAssets does.
void splitBuiltInPages();

// buildAssets for tests and tools that need the assets in many places: the first
// success is kept and later calls return null at once.
const char* buildAssetsOnce();
