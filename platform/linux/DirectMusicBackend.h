// DirectMusicBackend.h: what the DirectMusic stand-in's parts share: the seam switches and the wave decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/DirectMusicSeam.h"

// Whether the test seam makes this step fail now.
bool DirectMusicStepFails(EDirectMusicStep step);

// Decoded wave data: interleaved signed 16-bit samples.
struct SWavePcm
{
    int channels;   // 1 or 2
    int rate;       // samples per second per channel
    std::vector<int16_t> samples;
};

// Decodes a wave file held in memory (PCM 8 or 16 bit, mono or stereo); false for anything else or a damaged file.
bool DecodeWave(const uint8_t* data, size_t size, SWavePcm* pcm);
