// Random.cpp: the program's pseudo-random generator, the Windows C runtime's rand recurrence.
#include "terrain/Random.h"

// One state for the whole program: the ground is made from the first draws after start-up.
static unsigned int randomState = 1;

void SeedRandom(unsigned int seed)
{
    randomState = seed;
}

int DrawRandom()
{
    // Unsigned arithmetic wraps modulo 2^32, which is the recurrence's modulus.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}
