// Image.h: an RGB picture in memory, top row first, as the painters fill it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CImage
{
  public:
    // A black image of the given size.
    CImage(int width, int height);

    // Stores a colour given as 0..1 components (clamped) at (x, y); x and y must lie inside.
    void Set(int x, int y, double r, double g, double b);
    // Pointer to the three bytes of pixel (x, y); x and y must lie inside.
    const uint8_t* At(int x, int y) const;

    // Shared with the writers.
    int width;
    int height;
    std::vector<uint8_t> rgb; // width * height * 3 bytes, rows top first
};
