// fuzz_bmp.cpp: feeds arbitrary bytes to the BMP decoder, which must reject what it cannot read
// safely.
#include "models/Texture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int width = 0, height = 0;
    size_t byteCount = 0;
    free(CTexture::DecodeBmp(data, size, &width, &height, &byteCount));
    return 0;
}
