// Noise.h: value noise that repeats exactly over a whole number of lattice cells (seamless tiles
// and loops).
#pragma once

#include <cstdint>

// Smooth noise in [0, 1] at (x, y) in lattice units; repeats every `period` cells in both
// directions.
double PeriodicNoise2(double x, double y, int period, uint32_t seed);
// Sum of `octaves` layers of PeriodicNoise2, each twice as fine and half as strong; result in [0,
// 1]. x and y run over [0, basePeriod) for one tile.
double PeriodicFbm2(double x, double y, int basePeriod, int octaves, uint32_t seed);
// Smooth noise in [0, 1] at x in lattice units; repeats every `period` cells.
double PeriodicNoise1(double x, int period, uint32_t seed);
// Random value in [0, 1) for one lattice point, the base of the noises above.
double LatticeValue(int x, int y, uint32_t seed);
