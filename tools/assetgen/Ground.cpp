// Ground.cpp: grass with patches of bare earth and pebbles, from periodic noise, with baked relief
// light.
#include "tools/assetgen/Ground.h"

#include <cmath>
#include <vector>

#include "tools/assetgen/Colour.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/Noise.h"

// Surface of one texel before lighting: its colour and a height used for the relief shading.
struct GroundTexel
{
    CColour colour;
    double height;
};

static double SmoothStep(double low, double high, double x)
{
    double t = (x - low) / (high - low);
    t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
    return t * t * (3.0 - 2.0 * t);
}

static GroundTexel GroundAt(int px, int py, int size)
{
    // Coordinates in cells of the coarsest layer: four cells across the tile.
    double x = px * 4.0 / size, y = py * 4.0 / size;
    double patches = PeriodicFbm2(x, y, 4, 5, 11u);
    double tone = PeriodicFbm2(x, y, 4, 6, 23u);
    double dry = PeriodicFbm2(x + 1.7, y + 0.3, 4, 3, 37u);
    double tufts = PeriodicFbm2(x * 8.0, y * 8.0, 32, 3, 41u);
    double blade = LatticeValue(px, py, 53u);
    double earthShare = SmoothStep(0.56, 0.66, patches + 0.08 * (tufts - 0.5));

    CColour grassDark(0.14, 0.27, 0.07), grassLight(0.36, 0.52, 0.15), straw(0.55, 0.52, 0.25);
    CColour grass =
        grassDark.Mix(grassLight, 0.25 + 0.9 * (tone - 0.5) + 0.55 * (tufts - 0.5) + 0.35 * blade);
    grass = grass.Mix(straw, SmoothStep(0.55, 0.75, dry) * 0.5 * blade);

    CColour earthDark(0.27, 0.19, 0.11), earthLight(0.47, 0.36, 0.23), stone(0.58, 0.56, 0.52);
    CColour earth = earthDark.Mix(earthLight, 0.5 + 1.2 * (tone - 0.5) + 0.3 * (blade - 0.5));
    double pebble = PeriodicNoise2(x * 24.0, y * 24.0, 96, 61u);
    double stoneShare = SmoothStep(0.78, 0.84, pebble);
    earth = earth.Mix(stone * (0.8 + 0.3 * blade), stoneShare);

    GroundTexel t;
    t.colour = grass.Mix(earth, earthShare);
    double grassHeight = 0.6 * tufts + 0.4 * blade;
    double earthHeight = 0.3 * tone + 0.8 * stoneShare * pebble;
    t.height = grassHeight + (earthHeight - grassHeight) * earthShare - 0.3 * earthShare;
    return t;
}

CImage PaintGround(int size)
{
    std::vector<GroundTexel> texels(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texels[static_cast<size_t>(y) * size + x] = GroundAt(x, y, size);
    CImage image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Neighbours wrap around so that the relief light also tiles.
            auto heightAt = [&](int px, int py) {
                return texels[static_cast<size_t>((py + size) % size) * size + (px + size) % size]
                    .height;
            };
            double slope = heightAt(x - 1, y - 1) - heightAt(x + 1, y + 1);
            double light = 0.92 + 0.9 * slope;
            const CColour& c = texels[static_cast<size_t>(y) * size + x].colour;
            image.Set(x, y, c.r * light, c.g * light, c.b * light);
        }
    return image;
}
