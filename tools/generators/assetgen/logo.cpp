/*
 * Renders the chrome word logo into a 320x240 picture by describing each letter as a signed depth
 * field. buildLogo lays nine letters side by side with a fixed gap, centres the word with room for
 * its italic lean, and places two glints. Logo::depth shears a screen point back into upright
 * letter space and returns the greatest depth over the letters. logoPicture then picks each
 * pixel's look from that depth: cast shadow, outline, bevelled edge or chrome face. Glints are
 * painted last, over the finished pixels.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/generators/assetgen/pictures.h"

namespace {

// Picture size; buildLogo also uses width to centre the word horizontally.
constexpr int width = 320;
constexpr int height = 240;
// Fills every pixel that no letter, outline or shadow covers, and is the blend source for the
// outline's outer edge and the shadow's rim.
constexpr uint32_t background = 0x151618;
// Stays below a blue of 32 like the background, so the keyed flash leaves it.
constexpr uint32_t shadowColour = 0x0B0C0D;
constexpr uint32_t outlineColour = 0x0E1430;

struct Vec {
    double x, y;
};

// Letters are built from convex shapes, each giving a signed depth: positive
// inside, in pixels. A letter is the union of its solids minus its holes.
struct Shape {
    // kind selects which fields count: a box uses x0..y1 and radius, a polygon uses only points.
    enum Kind { box, polygon } kind;
    double x0, y0, x1, y1;
    double radius[4];         // box corners: top left, top right, bottom right, bottom left
    std::vector<Vec> points;  // polygon, clockwise on screen (y down)
};

// Radii follow the radius array's corner order; a radius of 0 gives a square corner.
Shape roundBox(double x0, double y0, double x1, double y1, double tl, double tr, double br, double bl)
{
    return {Shape::box, x0, y0, x1, y1, {tl, tr, br, bl}, {}};
}

Shape poly(std::vector<Vec> points)
{
    return {Shape::polygon, 0, 0, 0, 0, {0, 0, 0, 0}, std::move(points)};
}

// For a box, the point is folded into one quadrant and that quadrant's radius is used. Example:
// box 0..10 both ways with radius 0 and point (12, 5) gives qx = 2 and qy = -5, so the result is
// -(0 + 2) = -2; the centre (5, 5) gives 5.
double depthOf(const Shape& s, Vec p)
{
    if (s.kind == Shape::box) {
        const double cx = (s.x0 + s.x1) / 2, cy = (s.y0 + s.y1) / 2;
        const double hx = (s.x1 - s.x0) / 2, hy = (s.y1 - s.y0) / 2;
        const double px = p.x - cx, py = p.y - cy;
        const double r = px < 0 ? (py < 0 ? s.radius[0] : s.radius[3]) : (py < 0 ? s.radius[1] : s.radius[2]);
        const double qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
        const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return -(std::min(std::max(qx, qy), 0.0) + outside - r);
    }
    // The depth starts huge so that the first edge sets it; the polygon's depth is the smallest
    // inward distance over all its edge lines.
    double depth = 1e9;
    const size_t n = s.points.size();
    for (size_t i = 0; i < n; ++i) {
        // The modulo wraps the last vertex back to the first, closing the polygon.
        const Vec a = s.points[i], b = s.points[(i + 1) % n];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double length = std::hypot(ex, ey);
        // Clockwise on screen: the inside lies to the right of each edge.
        depth = std::min(depth, ((p.x - a.x) * -ey + (p.y - a.y) * ex) / length);
    }
    return depth;
}

// left is the letter's x in word space, set by buildLogo; the shapes use letter-local coordinates
// with the top-left of the cap at the origin.
struct Letter {
    double left, width;
    std::vector<Shape> solids, holes;
};

// capHeight also scales the chrome gradient and the italic lean.
constexpr double capHeight = 84;
constexpr double stroke = 11;
constexpr double outer = 13;  // outer corner radius
constexpr double inner = 3;   // inner corner radius

// Two slanted strokes meet at the bottom centre; they overlap, and the union takes the deeper one,
// so no holes are needed.
Letter letterV(double w)
{
    const double half = 5.5, top = 11.5;
    return {0,
            w,
            {poly({{0, 0}, {top, 0}, {w / 2 + half, capHeight}, {w / 2 - half, capHeight}}),
             poly({{w - top, 0}, {w, 0}, {w / 2 + half, capHeight}, {w / 2 - half, capHeight}})},
            {}};
}

// With capHeight 84, bar is 42: the upper hole ends at 36.5 and the lower one starts at 47.5,
// leaving an 11-pixel crossbar. The lower hole runs 5 below the cap, so the legs stay open at the
// bottom.
Letter letterA(double w)
{
    const double bar = capHeight * 0.5;
    return {0,
            w,
            {roundBox(0, 0, w, capHeight, outer * 1.6, outer * 1.6, 0, 0)},
            {roundBox(stroke, stroke, w - stroke, bar - stroke / 2, inner * 2, inner * 2, 0, 0),
             roundBox(stroke, bar + stroke / 2, w - stroke, capHeight + 5, 0, 0, 0, 0)}};
}

// Union of the bowl, the stem and a slanted leg that starts under the bowl and ends at the bottom
// right.
Letter letterR(double w)
{
    const double bowl = capHeight * 0.56;
    return {0,
            w,
            {roundBox(0, 0, w, bowl, 0, outer, outer, 0), roundBox(0, 0, stroke, capHeight, 0, 0, 0, 0),
             poly({{w * 0.36, bowl - stroke},
                   {w * 0.36 + stroke * 1.3, bowl - stroke},
                   {w, capHeight},
                   {w - stroke * 1.3, capHeight}})},
            {roundBox(stroke, stroke, w - stroke, bowl - stroke, 0, inner, inner, 0)}};
}

Letter letterD(double w)
{
    return {0,
            w,
            {roundBox(0, 0, w, capHeight, 0, outer * 1.4, outer * 1.4, 0)},
            {roundBox(stroke, stroke, w - stroke, capHeight - stroke, 0, inner * 1.5, inner * 1.5, 0)}};
}

// The first two holes run past the right side to open the arms. The third cuts the middle arm back
// to start at 0.78 of the width.
Letter letterE(double w)
{
    const double mid = capHeight / 2;
    return {0,
            w,
            {roundBox(0, 0, w, capHeight, outer, 0, 0, outer)},
            {roundBox(stroke, stroke, w + 5, mid - stroke / 2, inner, 0, 0, inner),
             roundBox(stroke, mid + stroke / 2, w + 5, capHeight - stroke, inner, 0, 0, inner),
             roundBox(w * 0.78, mid - stroke, w + 5, mid + stroke, 0, 0, 0, 0)}};
}

// The hole starts above the top and runs past the right side, so only the stem and the foot
// remain.
Letter letterL(double w)
{
    return {0,
            w,
            {roundBox(0, 0, w, capHeight, 0, 0, 0, outer)},
            {roundBox(stroke, -5, w + 5, capHeight - stroke, 0, 0, 0, inner)}};
}

Letter letterU(double w)
{
    return {0,
            w,
            {roundBox(0, 0, w, capHeight, 0, 0, outer * 1.6, outer * 1.6)},
            {roundBox(stroke, -5, w - stroke, capHeight - stroke, 0, 0, inner * 2, inner * 2)}};
}

// Two upright stems joined by a diagonal from the top left to the bottom right.
Letter letterN(double w)
{
    const double slant = stroke * 1.35;
    return {0,
            w,
            {roundBox(0, 0, stroke, capHeight, 0, 0, 0, 0), roundBox(w - stroke, 0, w, capHeight, 0, 0, 0, 0),
             poly({{0, 0}, {slant, 0}, {w, capHeight}, {w - slant, capHeight}})},
            {}};
}

struct Logo {
    std::vector<Letter> letters;
    double top;
    double bottom;
    // With shear 0.14, the top row sits 0.14 * 84 = 11.76 pixels right of the bottom row.
    double shear;  // x shift per pixel of height, for the italic lean
    // Glint centres in screen coordinates.
    std::vector<Vec> glints;

    // Signed depth of the whole word at screen point p.
    double depth(Vec p) const
    {
        // The x shift grows with height above bottom, so the bottom row is unchanged. y is also
        // made relative to the top of the caps.
        const Vec q{p.x - shear * (bottom - p.y), p.y - top};
        double best = -1e9;
        for (const Letter& letter : letters) {
            const Vec local{q.x - letter.left, q.y};
            // Beyond 40 pixels a letter's depth lies far below every threshold logoPicture tests,
            // so skipping it changes no pixel. If every letter is skipped, the depth stays -1e9.
            if (local.x < -40 || local.x > letter.width + 40) continue;
            double d = -1e9;
            // The solids are joined by taking the greatest depth. Each hole is then cut out by
            // taking the minimum with its negated depth.
            for (const Shape& s : letter.solids)
                d = std::max(d, depthOf(s, local));
            for (const Shape& s : letter.holes)
                d = std::min(d, -depthOf(s, local));
            best = std::max(best, d);
        }
        return best;
    }
};

Logo buildLogo()
{
    Logo logo;
    const double gap = 4;
    // Width of each letter in pixels; the order of the entries is the order of the word.
    const struct {
        Letter (*make)(double);
        double width;
    } word[] = {{letterV, 33}, {letterA, 30}, {letterR, 29}, {letterD, 29}, {letterE, 25},
                {letterL, 24}, {letterU, 29}, {letterN, 30}, {letterE, 25}};
    double x = 0;
    for (const auto& entry : word) {
        Letter letter = entry.make(entry.width);
        letter.left = x;
        x += entry.width + gap;
        logo.letters.push_back(letter);
    }
    // The widths sum to 254 and nine gaps add 36, so x ends at 290 and total is 286.
    const double total = x - gap;
    logo.shear = 0.14;
    logo.top = 72;
    logo.bottom = logo.top + capHeight;
    const double lean = logo.shear * capHeight;
    // Example: floor((320 - 286 - 11.76) / 2) = 11, so the sheared word sits about centred.
    const double left = std::floor((width - total - lean) / 2);
    for (Letter& letter : logo.letters)
        letter.left += left;
    // On the bright upper corner of the A and the lower corner of the last E.
    const Letter& a = logo.letters[1];
    const Letter& e = logo.letters[8];
    // Each glint's x gets the shear for its height above the bottom, so it follows the lean.
    logo.glints = {{a.left + 8 + logo.shear * (capHeight - 3), logo.top + 3},
                   {e.left + e.width - 2 + logo.shear * 2, logo.bottom - 2}};
    return logo;
}

// Polished metal: a sky-blue reflection that brightens toward a white horizon,
// then a dark ground that warms toward the bottom edge. v runs 0..1 down.
uint32_t chrome(double v)
{
    struct Stop {
        double at;
        uint32_t colour;
    };
    // The stops must ascend in at for the lookup below. The jump from white at 0.535 to dark at
    // 0.55 draws the sharp horizon line.
    static const Stop stops[] = {
        {0.00, 0x2C3C78}, {0.22, 0x5A78BE}, {0.44, 0xB4CCF4}, {0.52, 0xF4F8FF}, {0.535, 0xFFFFFF},
        {0.55, 0x3C2E48}, {0.70, 0x6A4E5C}, {0.88, 0xB08C84}, {1.00, 0xE8CCB0},
    };
    // Clamping keeps rows above or below the caps at the end colours. Example: v = 0.3 lies
    // between 0.22 and 0.44, so the colour is mixed with t = 0.08 / 0.22, about 0.36.
    v = std::clamp(v, 0.0, 1.0);
    for (size_t i = 1; i < std::size(stops); ++i)
        if (v <= stops[i].at)
            return mixColour(stops[i - 1].colour, stops[i].colour,
                             (v - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops[std::size(stops) - 1].colour;
}

double quantise(double value, double steps)
{
    // This rounds to the nearest multiple of 1/steps, which gives the flat, stepped shading.
    // Example: quantise(0.4, 3) = round(1.2) / 3 = 1/3.
    return std::round(value * steps) / steps;
}

// A four-pointed glint: long arms along the axes, short ones on the diagonals.
double glint(Vec p, Vec centre)
{
    const double dx = std::fabs(p.x - centre.x), dy = std::fabs(p.y - centre.y);
    // Each arm decays slowly along its axis (a fifth per pixel in the exponent) and falls off
    // sharply across it as a Gaussian.
    const double straight = std::max(std::exp(-dx / 5.0 - 0.5 * dy * dy), std::exp(-dy / 5.0 - 0.5 * dx * dx));
    const double diagonal = std::exp(-(dx + dy) / 3.0 - 0.5 * (dx - dy) * (dx - dy));
    return std::min(1.0, std::max(straight, diagonal));
}

}  // namespace

Picture logoPicture()
{
    const Logo logo = buildLogo();
    // Every pixel starts as the background; the loop below overwrites only those near or inside
    // the logo.
    Picture picture{width, height, std::vector<uint32_t>(width * height, background)};
    constexpr double bevel = 3.5;
    constexpr double outline = 2.0;
    constexpr int shadowOffset = 4;
    // The vector has length 1, because 0.36 + 0.64 = 1, so the dot product below needs no
    // normalising of the light.
    const Vec light{-0.6, -0.8};  // toward the top left, as a unit vector
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec p{x + 0.5, y + 0.5};
            const double d = logo.depth(p);
            uint32_t& pixel = picture.pixels[size_t(y) * width + x];
            // Pixels more than 2.5 outside the letters are shadow or background. Sampling 4 pixels
            // up and left makes the shadow fall down and to the right.
            if (d <= -outline - 0.5) {
                // The cast shadow, with a one-pixel half-tone rim.
                const double cast = logo.depth({p.x - shadowOffset, p.y - shadowOffset});
                if (cast > -outline)
                    pixel = shadowColour;
                else if (cast > -outline - 1)
                    pixel = mixColour(background, shadowColour, 0.5);
                continue;
            }
            if (d <= 0) {
                // Outline, smoothed into the background over one pixel.
                const double cover = quantise(std::clamp(d + outline + 0.5, 0.0, 1.0), 3);
                pixel = mixColour(background, outlineColour, cover);
                continue;
            }
            // v runs over the cap height from the unsheared y; 25 bands give the metal its stepped
            // gradient.
            const double v = (p.y - logo.top) / capHeight;
            uint32_t metal = chrome(quantise(v, 25));
            if (d < bevel) {
                // The bevel faces outward: its normal is the depth's downhill slope.
                const double gx = logo.depth({p.x + 0.5, p.y}) - logo.depth({p.x - 0.5, p.y});
                const double gy = logo.depth({p.x, p.y + 0.5}) - logo.depth({p.x, p.y - 0.5});
                const double length = std::hypot(gx, gy);
                const double facing = length > 0 ? (-gx * light.x - gy * light.y) / length : 0;
                // Two steps leave five shades from -1 to 1. Lit faces mix toward white, up to
                // 0.65; shaded faces mix toward dark blue, up to 0.6. A zero gradient gives 0,
                // which leaves the metal unchanged.
                const double lit = quantise(facing, 2);
                metal = lit > 0 ? mixColour(metal, 0xFFFFFF, 0.65 * lit) : mixColour(metal, 0x101838, -0.6 * lit);
            }
            // Example: d = 0.2 gives 0.7, which rounds to 0.5, so the rim pixel is half outline
            // and half metal.
            const double cover = quantise(std::clamp(d + 0.5, 0.0, 1.0), 2);
            pixel = mixColour(outlineColour, metal, cover);
        }
    }
    // Glints run after the main loop so that they brighten the finished colours, outline included.
    for (const Vec centre : logo.glints) {
        for (int y = int(centre.y) - 16; y <= int(centre.y) + 16; ++y) {
            for (int x = int(centre.x) - 16; x <= int(centre.x) + 16; ++x) {
                // A pixel shows only where the glint reaches 1/6, which along an arm is within
                // about 9 pixels, so the 16-pixel box holds the whole visible glint.
                const double shine = quantise(glint({x + 0.5, y + 0.5}, centre), 3);
                uint32_t& pixel = picture.pixels[size_t(y) * width + x];
                if (shine > 0) pixel = mixColour(pixel, 0xFFFFFF, shine);
            }
        }
    }
    return picture;
}
