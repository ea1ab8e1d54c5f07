// Wave.h: the layer's one reader of wave files, into the PCM that the sound's buffers are made of;
// every backend plays a file, or refuses it with the same reason, alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Decoded wave data: interleaved signed 16-bit samples.
struct SWavePcm
{
    int channels = 1; // 1 or 2
    int rate = 22050; // samples per second per channel
    std::vector<int16_t> samples;
};

// Decodes a wave file held in memory: PCM of 8, 16, 24 or 32 bits, 32-bit float, A-law, mu-law,
// IMA ADPCM or MS ADPCM, in one to eight channels, into 16-bit mono or stereo (more channels are
// mixed down to stereo). False for a file it cannot play, with the reason in `reason`. True for a
// file it plays; `reason` is then empty, or for a file cut short says what its header announces
// and what is there (what is there plays).
bool DecodeWave(const uint8_t* data, size_t size, SWavePcm* pcm, std::string* reason = nullptr);
