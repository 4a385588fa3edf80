#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "render/blend.h"
#include "render/twister.h"
#include "render_fixtures.h"

namespace {

constexpr uint32_t background = 0x0000FF00;  // green: no face pixel ever has green

// One row as seen through plain red main textures and a plain blue side texture.
struct RowFaces {
    int first = -1;  // first bar pixel
    int mainWidth = 0;
    int sideWidth = 0;
    bool mainFirst = false;
};

RowFaces readRow(const FrameBuffer& frame, int y)
{
    RowFaces faces;
    for (int x = 0; x < frameWidth; ++x) {
        const uint32_t pixel = pixelAt(frame, x, y);
        if (pixel == background) {
            continue;
        }
        if (faces.first < 0) {
            faces.first = x;
            faces.mainFirst = (pixel & 0x00FF0000u) != 0;
        }
        ((pixel & 0x00FF0000u) != 0 ? faces.mainWidth : faces.sideWidth)++;
    }
    return faces;
}

class TwisterFaces : public ::testing::Test {
protected:
    std::vector<uint32_t> red = std::vector<uint32_t>(256, 0x00FF0000);
    std::vector<uint32_t> blue = std::vector<uint32_t>(256, 0x000000FF);
    const uint32_t* mains[8] = {red.data(), red.data(), red.data(), red.data(),
                                red.data(), red.data(), red.data(), red.data()};

    RowFaces draw(int32_t t, int y)
    {
        auto frame = makeFrame(background);
        drawTwister(*frame, t, mains, blue.data());
        return readRow(*frame, y);
    }
};

struct FaceCase {
    int32_t t;
    int y;
    int first;
    int mainWidth;
    int sideWidth;
    bool mainFirst;
};

TEST_F(TwisterFaces, RowsHaveTheExpectedFaces)
{
    const FaceCase cases[] = {
        {1000, 0, 203, 17, 26, true},
        {1000, 100, 206, 31, 5, false},
        // C = -16, S = -27: the angle must be formed in double from the float s and T.
        {2612, 50, -1, 16, 27, true},
        // C = -12: s must be stored as float.
        {10308, 239, -1, 12, -1, true},
    };
    for (const FaceCase& c : cases) {
        const RowFaces faces = draw(c.t, c.y);
        if (c.first >= 0) {
            EXPECT_EQ(faces.first, c.first) << "t " << c.t << " row " << c.y;
        }
        EXPECT_EQ(faces.mainWidth, c.mainWidth) << "t " << c.t << " row " << c.y;
        if (c.sideWidth >= 0) {
            EXPECT_EQ(faces.sideWidth, c.sideWidth) << "t " << c.t << " row " << c.y;
            EXPECT_EQ(faces.mainFirst, c.mainFirst) << "t " << c.t << " row " << c.y;
        }
    }
}

// The bar stays within columns 64..255 and its widest face is at least 22 pixels.
TEST_F(TwisterFaces, BarStaysInsideColumns64To255AtAnyTime)
{
    const int32_t times[] = {-5000, -1, 0, 1, 999, 1000, 123457, 9999999, INT32_MAX, INT32_MIN};
    for (int32_t t : times) {
        auto frame = makeFrame(background);
        drawTwister(*frame, t, mains, blue.data());
        for (int y = 0; y < frameHeight; ++y) {
            for (int x = 0; x < frameWidth; ++x) {
                if (x < 64 || x > 255) {
                    ASSERT_EQ(pixelAt(*frame, x, y), background) << "t " << t << " (" << x << ", " << y << ")";
                }
            }
            const RowFaces faces = readRow(*frame, y);
            ASSERT_GE(std::max(faces.mainWidth, faces.sideWidth), 22) << "t " << t << " row " << y;
        }
    }
}

// Texels, shading and texture choice at t = 1000, row 0: main face x = 203..219 with
// weight 119 and the side face x = 220..245 with weight 47.
TEST(Twister, FacesAreTexturedAndShadedByWidth)
{
    std::vector<std::vector<uint32_t>> textures;
    const uint32_t* mains[8];
    for (uint32_t k = 0; k < 8; ++k) {
        textures.push_back(namedTexture(0x10 + k));
        mains[k] = textures.back().data();
    }
    const auto side = namedTexture(0xF0);
    auto frame = makeFrame();
    drawTwister(*frame, 1000, mains, side.data());
    for (int j = 0; j < 17; ++j) {
        EXPECT_EQ(pixelAt(*frame, 203 + j, 0), blendColour(mains[0][16 * j / 17], 0, 119)) << j;
    }
    for (int j = 0; j < 26; ++j) {
        EXPECT_EQ(pixelAt(*frame, 220 + j, 0), blendColour(side[16 * j / 26], 0, 47)) << j;
    }
}

struct TextureCase {
    int32_t t;
    int texture;
};

// The frame drawn with eight different main textures equals the one drawn with the
// expected texture in all eight places.
TEST(Twister, MainTextureFollowsTheTwoSecondSlots)
{
    const TextureCase cases[] = {{0, 0},     {1499, 0},  {3499, 0},  {3500, 1},  {3600, 1},  {5000, 2}, {7600, 3},
                                 {15500, 7}, {15999, 7}, {16000, 0}, {17600, 0}, {19600, 1}, {-1, 0}};
    std::vector<std::vector<uint32_t>> textures;
    const uint32_t* mains[8];
    for (uint32_t k = 0; k < 8; ++k) {
        textures.push_back(namedTexture(0x1F + 0x20 * k));  // tags far enough apart to survive shading
        mains[k] = textures.back().data();
    }
    const auto side = namedTexture(0);
    for (const TextureCase& c : cases) {
        auto frame = makeFrame();
        drawTwister(*frame, c.t, mains, side.data());
        const uint32_t* only[8];
        for (const uint32_t*& texture : only) {
            texture = mains[c.texture];
        }
        auto expected = makeFrame();
        drawTwister(*expected, c.t, only, side.data());
        EXPECT_TRUE(std::equal(std::begin(frame->pixels), std::end(frame->pixels), std::begin(expected->pixels)))
            << "t " << c.t;
    }
}

// At t = 0 every row has one face of width 32 (weight -1 leaves these texels as they
// are), so the row shows texture row (i / 2) mod 16 stretched by two.
TEST(Twister, TextureRowsRepeatEvery32ScreenRows)
{
    const auto main = namedTexture(0);
    const uint32_t* mains[8] = {main.data(), main.data(), main.data(), main.data(),
                                main.data(), main.data(), main.data(), main.data()};
    auto frame = makeFrame(background);
    drawTwister(*frame, 0, mains, main.data());
    const int rows[][2] = {{0, 0}, {1, 0}, {2, 1}, {30, 15}, {31, 15}, {32, 0}, {239, 7}};
    for (const auto& row : rows) {
        const RowFaces faces = readRow(*frame, row[0]);
        ASSERT_GE(faces.first, 64);
        EXPECT_EQ(faces.mainWidth + faces.sideWidth, 32);
        for (int j = 0; j < 32; ++j) {
            EXPECT_EQ(pixelAt(*frame, faces.first + j, row[0]), main[16 * row[1] + j / 2]) << "row " << row[0];
        }
    }
}

}  // namespace
