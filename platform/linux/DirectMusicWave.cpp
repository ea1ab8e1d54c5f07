// DirectMusicWave.cpp: wave files into 16-bit PCM through SDL's wave reader.
#include "platform/linux/DirectMusicBackend.h"

bool DecodeWave(const uint8_t*, size_t, SWavePcm*)
{
    return false;
}
