// WaveFormat.h: SWaveFormat, what a wave file's format chunk says about its samples, and its
// reading and checking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The sample encodings the reader decodes (wave format tags).
enum EWaveEncoding : uint16_t
{
    WAVE_PCM = 0x0001,
    WAVE_MS_ADPCM = 0x0002,
    WAVE_FLOAT = 0x0003,
    WAVE_ALAW = 0x0006,
    WAVE_MULAW = 0x0007,
    WAVE_IMA_ADPCM = 0x0011,
};

// The most channels a wave may have (8 is 7.1 sound); more are refused.
const int waveMaxChannels = 8;

// One pair of MS ADPCM predictor coefficients, in 256ths.
struct SAdpcmCoefficients
{
    int first;
    int second;
};

struct SWaveFormat
{
    uint16_t tag = 0;       // the encoding; an extensible format's sub-format already taken in
    int channels = 0;       // interleaved in every frame or block
    uint32_t rate = 0;      // frames per second
    int blockAlign = 0;     // bytes of one frame (PCM) or of one compressed block
    int bits = 0;           // of one sample in the file (4 for ADPCM)
    int framesPerBlock = 1; // 1 for PCM; the frames an ADPCM block decodes to
    std::vector<SAdpcmCoefficients> coefficients; // MS ADPCM only
};

// Reads a format chunk's body of `length` bytes; false, with the reason, when it is too short or
// names something other than sample data this reader knows how to decode.
bool ReadWaveFormat(const uint8_t* bytes, size_t length, SWaveFormat* format, std::string* reason);
