// Wave.h: wave files into the PCM that the sound's buffers are made of.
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

// Decodes a wave file held in memory into 16-bit mono or stereo (more channels are mixed down to
// stereo); false for a damaged file or one the backend's reader cannot read, with the reason in
// `reason` when given. The backend provides it: SDL's reader on Linux, ReadWave in the browser.
bool DecodeWave(const uint8_t* data, size_t size, SWavePcm* pcm, std::string* reason = nullptr);

// The layer's own reader: 8 to 32-bit integer or 32-bit float samples, one to eight channels, into
// 16-bit mono or stereo; false for a damaged or unsupported file, with the reason when given.
bool ReadWave(const uint8_t* data, size_t size, SWavePcm* pcm, std::string* reason = nullptr);
