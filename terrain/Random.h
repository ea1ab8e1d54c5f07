// Random.h: the program's one pseudo-random generator, a fixed recurrence so the ground is the same
// everywhere.
#pragma once

// Replaces the generator's state (1 at program start).
void SeedRandom(unsigned int seed);
// One draw: state = state * 214013 + 2531011 (mod 2^32); returns bits 16 to 30, 0 ... 32767.
int DrawRandom();
