// Image.cpp: the RGB picture and its colour rounding.
#include "tools/assetgen/Image.h"

// Keeps pixels as packed RGB bytes in one zero-filled array, where Set and At share the same
// row-by-row offset and neither checks its coordinates.
CImage::CImage(int width, int height)
    : width(width), height(height), rgb(static_cast<size_t>(width) * height * 3, 0)
{
}

static uint8_t ToByte(double value)
{
    if (value <= 0.0)
        return 0;
    if (value >= 1.0)
        return 255;
    // Adding 0.5 rounds to nearest, so 0.5 becomes 128.
    return static_cast<uint8_t>(value * 255.0 + 0.5);
}

void CImage::Set(int x, int y, double r, double g, double b)
{
    uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    p[0] = ToByte(r);
    p[1] = ToByte(g);
    p[2] = ToByte(b);
}

const uint8_t* CImage::At(int x, int y) const
{
    return &rgb[(static_cast<size_t>(y) * width + x) * 3];
}
