// Noise.cpp: lattice values from an integer hash, blended with a smooth cubic fade.
#include "tools/assetgen/Noise.h"

#include <cmath>

#include "tools/assetgen/Random.h"

// Hashes integer lattice points into repeatable random values and blends the nearest ones, so a
// result depends only on position, period and seed. The periodic functions wrap cell indices
// before hashing, which lets the last cell blend into the first without a seam. PeriodicFbm2
// stacks layers of PeriodicNoise2 and scales the sum back.
double LatticeValue(int x, int y, uint32_t seed)
{
    uint32_t h = HashBits(static_cast<uint32_t>(x) * 0x8DA6B343u ^
                          HashBits(static_cast<uint32_t>(y) + seed));
    return (h >> 8) / 16777216.0;
}

static int Wrap(int value, int period)
{
    // The remainder keeps the sign of value: with period 4, -1 gives -1, which becomes 3.
    int r = value % period;
    return r < 0 ? r + period : r;
}

static double Fade(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

double PeriodicNoise2(double x, double y, int period, uint32_t seed)
{
    double fx = std::floor(x);
    double fy = std::floor(y);
    int x0 = Wrap(static_cast<int>(fx), period);
    int y0 = Wrap(static_cast<int>(fy), period);
    int x1 = Wrap(x0 + 1, period);
    int y1 = Wrap(y0 + 1, period);
    double tx = Fade(x - fx);
    double ty = Fade(y - fy);
    double top =
        LatticeValue(x0, y0, seed) + tx * (LatticeValue(x1, y0, seed) - LatticeValue(x0, y0, seed));
    double bottom =
        LatticeValue(x0, y1, seed) + tx * (LatticeValue(x1, y1, seed) - LatticeValue(x0, y1, seed));
    return top + ty * (bottom - top);
}

double PeriodicFbm2(double x, double y, int basePeriod, int octaves, uint32_t seed)
{
    double sum = 0.0;
    double weight = 0.0;
    double amplitude = 1.0;
    int scale = 1;
    for (int o = 0; o < octaves; ++o)
    {
        // The period grows with the scale, so every octave still repeats over basePeriod units of
        // x and y.
        sum +=
            amplitude * PeriodicNoise2(x * scale, y * scale, basePeriod * scale, seed + 977u * o);
        weight += amplitude;
        amplitude *= 0.5;
        scale *= 2;
    }
    // Three octaves weigh 1.75 in all; at least one is needed to avoid 0/0.
    return sum / weight;
}

double PeriodicNoise1(double x, int period, uint32_t seed)
{
    double fx = std::floor(x);
    int x0 = Wrap(static_cast<int>(fx), period);
    int x1 = Wrap(x0 + 1, period);
    double a = LatticeValue(x0, 0, seed);
    double b = LatticeValue(x1, 0, seed);
    return a + Fade(x - fx) * (b - a);
}
