// fuzz_tga.cpp: feeds arbitrary bytes to the TGA decoder (plain, run-length and colour-mapped),
// which must reject what it cannot read safely.
#include "models/Texture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    unsigned char imageType = 0;
    int width = 0, height = 0, depth = 0;
    free(CTexture::DecodeTga(data, size, &imageType, &width, &height, &depth));
    return 0;
}
