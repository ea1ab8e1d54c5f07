// WaveCodecs.cpp: PCM of 8 to 32 bits, 32-bit float, A-law and mu-law (G.711), IMA ADPCM and
// MS ADPCM into signed 16-bit samples.
#include "platform/openal/WaveCodecs.h"

#include <algorithm>
#include <cstring>

static int16_t Le16(const uint8_t* p)
{
    return static_cast<int16_t>(p[0] | p[1] << 8);
}

static uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

static int16_t Clamp16(long long value)
{
    return static_cast<int16_t>(std::clamp<long long>(value, -32768, 32767));
}

// G.711 mu-law: sign, a 3-bit exponent and a 4-bit mantissa, stored inverted.
static int16_t MuLaw(uint8_t code)
{
    code = static_cast<uint8_t>(~code);
    int magnitude = (((code & 0x0F) << 3) + 0x84) << ((code >> 4) & 7);
    return static_cast<int16_t>((code & 0x80) ? 0x84 - magnitude : magnitude - 0x84);
}

// G.711 A-law: sign, a 3-bit exponent and a 4-bit mantissa, every other bit inverted.
static int16_t ALaw(uint8_t code)
{
    code ^= 0x55;
    int exponent = (code >> 4) & 7;
    int magnitude = ((code & 0x0F) << 4) + 8;
    if (exponent)
        magnitude = (magnitude + 0x100) << (exponent - 1);
    return static_cast<int16_t>((code & 0x80) ? magnitude : -magnitude);
}

// A 32-bit float sample; out of -1 ... 1 it is clipped, NaN is silence.
static int16_t FloatSample(const uint8_t* p)
{
    uint32_t raw = Le32(p);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    if (!(value == value))
        return 0;
    return Clamp16(static_cast<long long>(std::clamp(value, -1.0f, 1.0f) * 32768.0f));
}

// One sample of a whole-byte encoding at p; integer samples keep their top 16 bits.
static int16_t FrameSample(const SWaveFormat& format, const uint8_t* p)
{
    switch (format.tag)
    {
    case WAVE_FLOAT:
        return FloatSample(p);
    case WAVE_ALAW:
        return ALaw(p[0]);
    case WAVE_MULAW:
        return MuLaw(p[0]);
    default:
        break;
    }
    switch (format.bits)
    {
    case 8:
        return static_cast<int16_t>((p[0] - 128) * 256);
    case 16:
        return Le16(p);
    case 24:
        return static_cast<int16_t>(static_cast<int32_t>(static_cast<uint32_t>(p[1]) << 16 |
                                                         static_cast<uint32_t>(p[2]) << 24) >>
                                    16);
    default:
        return static_cast<int16_t>(static_cast<int32_t>(Le32(p)) >> 16);
    }
}

static void DecodeFrames(const SWaveFormat& format, const uint8_t* bytes, size_t frames,
                         int16_t* out)
{
    const size_t sampleBytes = static_cast<size_t>(format.bits / 8);
    const size_t samples = frames * static_cast<size_t>(format.channels);
    for (size_t i = 0; i < samples; ++i)
        out[i] = FrameSample(format, bytes + i * sampleBytes);
}

// IMA ADPCM: the step sizes, and how each code moves the step index.
static const int imaSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
static const int imaIndexMoves[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

struct SImaChannel
{
    int predictor;
    int index; // into imaSteps
};

static int16_t ImaStep(SImaChannel* channel, int code)
{
    int step = imaSteps[channel->index];
    int difference = step >> 3;
    if (code & 4)
        difference += step;
    if (code & 2)
        difference += step >> 1;
    if (code & 1)
        difference += step >> 2;
    channel->predictor = Clamp16(channel->predictor + ((code & 8) ? -difference : difference));
    channel->index = std::clamp(channel->index + imaIndexMoves[code & 7], 0, 88);
    return static_cast<int16_t>(channel->predictor);
}

// The frames of an IMA block of `bytes` bytes: the header's sample, then 8 for every whole group
// of 4 bytes a channel.
static size_t ImaFrames(const SWaveFormat& format, size_t bytes)
{
    const size_t group = 4 * static_cast<size_t>(format.channels);
    if (bytes < group)
        return 0;
    size_t frames = 1 + (bytes - group) / group * 8;
    return std::min(frames, static_cast<size_t>(format.framesPerBlock));
}

// A header of 4 bytes a channel (the first sample and the step index), then for each channel in
// turn 4 bytes of 8 codes, the low nibble first.
static void DecodeIma(const SWaveFormat& format, const uint8_t* block, size_t frames, int16_t* out)
{
    const int channels = format.channels;
    SImaChannel state[waveMaxChannels];
    for (int c = 0; c < channels; ++c)
    {
        state[c] = {Le16(block + 4 * c), std::min<int>(block[4 * c + 2], 88)};
        out[c] = static_cast<int16_t>(state[c].predictor);
    }
    const uint8_t* codes = block + 4 * channels;
    for (size_t frame = 1; frame < frames; ++frame)
    {
        size_t group = (frame - 1) / 8, within = (frame - 1) % 8;
        for (int c = 0; c < channels; ++c)
        {
            uint8_t byte = codes[(group * channels + c) * 4 + within / 2];
            out[frame * channels + c] = ImaStep(&state[c], (within & 1) ? byte >> 4 : byte & 0x0F);
        }
    }
}

// MS ADPCM: how each code scales the step.
static const int msAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                     768, 614, 512, 409, 307, 230, 230, 230};

struct SMsChannel
{
    SAdpcmCoefficients coefficients;
    long long delta;            // the step
    long long sample1, sample2; // the last sample and the one before
};

static int16_t MsStep(SMsChannel* channel, int code)
{
    long long prediction = (channel->sample1 * channel->coefficients.first +
                            channel->sample2 * channel->coefficients.second) >>
                           8;
    int signedCode = code >= 8 ? code - 16 : code;
    int16_t sample = Clamp16(prediction + signedCode * channel->delta);
    channel->sample2 = channel->sample1;
    channel->sample1 = sample;
    // Bounded above only so that a damaged block cannot overflow; real steps stay far below.
    channel->delta = std::clamp<long long>(msAdaptation[code] * channel->delta >> 8, 16, 1 << 28);
    return sample;
}

// The frames of an MS block of `bytes` bytes: the header's two, then one for every whole nibble a
// channel.
static size_t MsFrames(const SWaveFormat& format, size_t bytes)
{
    const size_t header = 7 * static_cast<size_t>(format.channels);
    if (bytes < header)
        return 0;
    size_t frames = 2 + (bytes - header) * 2 / static_cast<size_t>(format.channels);
    return std::min(frames, static_cast<size_t>(format.framesPerBlock));
}

// A header of predictor indices, steps, last samples and the ones before (each field for every
// channel in turn), then one nibble a sample, the high one first, channels interleaved.
static void DecodeMs(const SWaveFormat& format, const uint8_t* block, size_t frames, int16_t* out)
{
    const int channels = format.channels;
    const int pairs = static_cast<int>(format.coefficients.size());
    SMsChannel state[waveMaxChannels];
    for (int c = 0; c < channels; ++c)
    {
        state[c].coefficients = format.coefficients[std::min<int>(block[c], pairs - 1)];
        state[c].delta = Le16(block + channels + 2 * c);
        state[c].sample1 = Le16(block + 3 * channels + 2 * c);
        state[c].sample2 = Le16(block + 5 * channels + 2 * c);
        out[c] = static_cast<int16_t>(state[c].sample2);
        if (frames > 1)
            out[channels + c] = static_cast<int16_t>(state[c].sample1);
    }
    const uint8_t* codes = block + 7 * channels;
    for (size_t nibble = 0; nibble < (frames - std::min<size_t>(frames, 2)) * channels; ++nibble)
    {
        uint8_t byte = codes[nibble / 2];
        int c = static_cast<int>(nibble % channels);
        out[2 * channels + nibble] = MsStep(&state[c], (nibble & 1) ? byte & 0x0F : byte >> 4);
    }
}

size_t WaveBlockFrames(const SWaveFormat& format, size_t bytes)
{
    switch (format.tag)
    {
    case WAVE_IMA_ADPCM:
        return ImaFrames(format, bytes);
    case WAVE_MS_ADPCM:
        return MsFrames(format, bytes);
    default:
        return bytes / static_cast<size_t>(format.blockAlign);
    }
}

void DecodeWaveBlock(const SWaveFormat& format, const uint8_t* block, size_t bytes, int16_t* out)
{
    size_t frames = WaveBlockFrames(format, bytes);
    if (frames == 0)
        return;
    switch (format.tag)
    {
    case WAVE_IMA_ADPCM:
        DecodeIma(format, block, frames, out);
        break;
    case WAVE_MS_ADPCM:
        DecodeMs(format, block, frames, out);
        break;
    default:
        DecodeFrames(format, block, frames, out);
        break;
    }
}
