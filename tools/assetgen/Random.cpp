// Random.cpp: a 64-bit linear congruential sequence with an output mix, and an integer hash.
#include "tools/assetgen/Random.h"

CRandom::CRandom(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

uint32_t CRandom::Next()
{
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The high bits of an LCG are the good ones; fold and rotate them as PCG does.
    uint32_t folded = static_cast<uint32_t>(((state >> 18) ^ state) >> 27);
    uint32_t rotation = static_cast<uint32_t>(state >> 59);
    return (folded >> rotation) | (folded << ((32 - rotation) & 31));
}

double CRandom::Uniform()
{
    return Next() / 4294967296.0;
}

double CRandom::Range(double low, double high)
{
    return low + (high - low) * Uniform();
}

uint32_t HashBits(uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}
