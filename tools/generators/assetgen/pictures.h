#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Our own pictures and text, each a pure function with no inputs: running the
// generator twice gives the same bytes.

struct Picture {
    int width;
    int height;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
};

Picture rotoTile();
Picture sidePanel();
// The eight portrait frames; they differ only in the pupils.
std::vector<Picture> twisterFrames();
Picture logoPicture();
Picture fontSheetPicture();
std::string pageText();

// Small colour helpers shared by the pictures.
uint32_t rgb(int r, int g, int b);
uint32_t mixColour(uint32_t a, uint32_t b, double t);
uint32_t scaleColour(uint32_t colour, double factor);
// A repeatable hash noise in -1..1 for pixel (x, y).
double noise(int x, int y, uint32_t seed);
