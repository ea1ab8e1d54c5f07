// WaveDecoding.cpp: the browser decodes wave files with the layer's own reader.
#include "platform/openal/Wave.h"

bool DecodeWave(const uint8_t* data, size_t size, SWavePcm* pcm, std::string* reason)
{
    return ReadWave(data, size, pcm, reason);
}
