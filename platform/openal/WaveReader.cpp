// WaveReader.cpp: wave files (8 to 32-bit integer or 32-bit float, one to eight channels) into
// 16-bit mono or stereo PCM with a reader of our own (the browser build has no SDL); every chunk is
// checked against the bytes that are there, and a cut-off file plays what it holds.
#include "platform/openal/Wave.h"

#include <cstring>
#include <string>

// Decoded sound larger than this is refused (about 25 minutes of 16-bit stereo at 44.1 kHz).
static const size_t maxDecodedBytes = 256u * 1024 * 1024;
static const uint16_t formatPcm = 1;
static const uint16_t formatFloat = 3;
// The extensible format names its sample kind in the first two bytes of its sub-format GUID.
static const uint16_t formatExtensible = 0xFFFE;

// False, with the reason when the caller wants one.
static bool Refuse(std::string* reason, const std::string& why)
{
    if (reason)
        *reason = why;
    return false;
}

static uint32_t ReadLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

static uint16_t ReadLe16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// The format chunk's fields that decoding needs.
struct SWaveFormat
{
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
};

// Finds the format and the data chunks; chunks sit on even offsets, and a chunk claiming more than
// the file holds is cut at its end. False without both.
static bool FindChunks(const uint8_t* data, size_t size, SWaveFormat* format,
                       const uint8_t** samples, size_t* sampleBytes)
{
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= size)
    {
        const uint8_t* chunk = data + pos;
        size_t length = ReadLe32(chunk + 4);
        size_t remaining = size - pos - 8;
        if (length > remaining)
            length = remaining;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16)
        {
            format->tag = ReadLe16(chunk + 8);
            format->channels = ReadLe16(chunk + 10);
            format->rate = ReadLe32(chunk + 12);
            format->bits = ReadLe16(chunk + 22);
            if (format->tag == formatExtensible && length >= 40)
                format->tag = ReadLe16(chunk + 32);
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat)
        {
            *samples = chunk + 8;
            *sampleBytes = length;
            return true;
        }
        pos += 8 + length + (length & 1);
    }
    return false;
}

// One sample at p as a value in -1 ... 1: unsigned 8-bit, signed 16, 24 or 32-bit integer, or
// 32-bit float.
static float SampleAt(const uint8_t* p, uint16_t bits, bool isFloat)
{
    if (isFloat)
    {
        uint32_t raw = ReadLe32(p);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        if (!(value == value)) // NaN
            return 0.0f;
        return value < -1.0f ? -1.0f : value > 1.0f ? 1.0f : value;
    }
    switch (bits)
    {
    case 8:
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<int16_t>(ReadLe16(p)) / 32768.0f;
    case 24:
        return static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 |
                                    static_cast<uint32_t>(p[1]) << 16 |
                                    static_cast<uint32_t>(p[2]) << 24) /
               2147483648.0f;
    default:
        return static_cast<int32_t>(ReadLe32(p)) / 2147483648.0f;
    }
}

static int16_t ToPcm16(float value)
{
    int scaled = static_cast<int>(value * 32768.0f);
    return static_cast<int16_t>(scaled > 32767 ? 32767 : scaled < -32768 ? -32768 : scaled);
}

// Moves the samples into the PCM as signed 16-bit mono or stereo; more than two channels are mixed
// down to stereo, the even channels to the left and the odd ones to the right.
static bool TakeSamples(const SWaveFormat& format, const uint8_t* bytes, size_t length,
                        SWavePcm* pcm, std::string* reason)
{
    bool isFloat = format.tag == formatFloat;
    bool integerBits =
        format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
    if ((format.tag != formatPcm && !isFloat) || (isFloat && format.bits != 32) ||
        (!isFloat && !integerBits))
        return Refuse(reason, "a wave of format " + std::to_string(format.tag) + " with " +
                                  std::to_string(format.bits) + "-bit samples is not supported");
    if (format.channels < 1 || format.channels > 8 || format.rate == 0 || format.rate > 0x7FFFFFFF)
        return Refuse(reason, "the wave's channels or rate are out of range");
    size_t frameBytes = size_t(format.bits / 8) * format.channels;
    size_t frames = length / frameBytes;
    int outChannels = format.channels == 1 ? 1 : 2;
    if (frames > maxDecodedBytes / 2 / outChannels)
        return Refuse(reason, "the decoded sound would be larger than 256 MB");
    pcm->channels = outChannels;
    pcm->rate = static_cast<int>(format.rate);
    pcm->samples.assign(frames * outChannels, 0);
    for (size_t frame = 0; frame < frames; ++frame)
    {
        const uint8_t* at = bytes + frame * frameBytes;
        float sum[2] = {0.0f, 0.0f};
        int count[2] = {0, 0};
        for (int channel = 0; channel < format.channels; ++channel)
        {
            int side = outChannels == 1 ? 0 : channel % 2;
            sum[side] += SampleAt(at + size_t(channel) * (format.bits / 8), format.bits, isFloat);
            ++count[side];
        }
        for (int side = 0; side < outChannels; ++side)
            pcm->samples[frame * outChannels + side] = ToPcm16(sum[side] / count[side]);
    }
    return true;
}

bool ReadWave(const uint8_t* data, size_t size, SWavePcm* pcm, std::string* reason)
{
    if (!data || !pcm || size < 12 || size > 0x7FFFFFFF || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0)
        return Refuse(reason, "not a RIFF wave file");
    SWaveFormat format;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    if (!FindChunks(data, size, &format, &samples, &sampleBytes))
        return Refuse(reason, "the wave has no format or no data chunk");
    return TakeSamples(format, samples, sampleBytes, pcm, reason);
}
