// fuzz_pcx.cpp: feeds arbitrary bytes to the PCX decoder, which must reject what it cannot read
// safely.
#include "models/Texture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    unsigned char* palette = nullptr;
    unsigned char* indices = CTexture::DecodePcx(data, size, &xMin, &yMin, &xMax, &yMax, &palette);
    // The palette lookup runs too; the rescaling needs OpenGL and stays out of the harness.
    if (indices)
        free(CTexture::ExpandPalette(indices, xMax - xMin + 1, yMax - yMin + 1, palette));
    free(indices);
    free(palette);
    return 0;
}
