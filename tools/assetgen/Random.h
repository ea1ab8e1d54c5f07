// Random.h: the generator's own integer pseudo-random sequence, identical on every machine.
#pragma once

#include <cstdint>

class CRandom
{
  public:
    // A sequence fully determined by the seed (any value, 0 included).
    explicit CRandom(uint64_t seed);

    // Next 32 random bits.
    uint32_t Next();
    // A value in [0, 1), an exact multiple of 2^-32.
    double Uniform();
    // A value in [low, high).
    double Range(double low, double high);

  private:
    uint64_t state;
};

// Mixes the bits of a 32-bit value into a well-spread hash (no state, same result everywhere).
uint32_t HashBits(uint32_t value);
