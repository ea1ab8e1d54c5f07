// Wave.cpp: wave files into 16-bit PCM with a reader of our own (the browser build has no SDL); every chunk is
// checked against the bytes that are there, and a cut-off file plays what it holds.
#include "platform/linux/DirectMusicBackend.h"

#include <cstring>

// Decoded sound larger than this is refused (about 25 minutes of 16-bit stereo at 44.1 kHz).
static const size_t maxDecodedBytes = 256u * 1024 * 1024;
static const uint16_t formatPcm = 1;

static uint32_t ReadLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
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

// Finds the format and the data chunks; chunks sit on even offsets, and a chunk claiming more than the file
// holds is cut at its end. False without both.
static bool FindChunks(const uint8_t* data, size_t size, SWaveFormat* format, const uint8_t** samples,
                       size_t* sampleBytes)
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

// Moves the samples (unsigned 8 or signed 16 bit) into the PCM as signed 16-bit samples.
static bool TakeSamples(const SWaveFormat& format, const uint8_t* bytes, size_t length, SWavePcm* pcm)
{
    if (format.tag != formatPcm || format.channels < 1 || format.channels > 2 || format.rate == 0 ||
        format.rate > 0x7FFFFFFF || length > maxDecodedBytes / 2)
        return false;
    pcm->channels = format.channels;
    pcm->rate = static_cast<int>(format.rate);
    pcm->samples.clear();
    if (format.bits == 8)
    {
        size_t count = length - length % format.channels;
        pcm->samples.resize(count);
        for (size_t i = 0; i < count; ++i)
            pcm->samples[i] = static_cast<int16_t>((static_cast<int>(bytes[i]) - 128) * 256);
        return true;
    }
    if (format.bits == 16)
    {
        size_t frameBytes = 2u * format.channels;
        size_t count = (length / frameBytes) * format.channels;
        pcm->samples.resize(count);
        for (size_t i = 0; i < count; ++i)
            pcm->samples[i] = static_cast<int16_t>(ReadLe16(bytes + 2 * i));
        return true;
    }
    return false;
}

bool DecodeWave(const uint8_t* data, size_t size, SWavePcm* pcm)
{
    if (!data || !pcm || size < 12 || size > 0x7FFFFFFF || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    SWaveFormat format;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    return FindChunks(data, size, &format, &samples, &sampleBytes) && TakeSamples(format, samples, sampleBytes, pcm);
}
