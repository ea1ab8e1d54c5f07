// DirectMusicWave.cpp: wave files into 16-bit PCM through SDL's wave reader.
#include "platform/linux/DirectMusicBackend.h"

#include <SDL.h>

#include <cstring>

// Decoded sound larger than this is refused (about 25 minutes of 16-bit stereo at 44.1 kHz).
static const Uint32 maxDecodedBytes = 256u * 1024 * 1024;

static uint32_t ReadLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

static void WriteLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Only a file that opens with the RIFF header of a wave form is one; SDL would also take a bare "WAVE" start.
static bool HasWaveHeader(const uint8_t* data, size_t size)
{
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}

// A copy of the file whose RIFF and chunk sizes claim no more than the bytes that are there, so that the reader
// never sizes a buffer from a claim; a cut-off file still plays what it holds. Chunks sit on even offsets.
static std::vector<uint8_t> ClampChunkSizes(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> copy(data, data + size);
    if (ReadLe32(&copy[4]) > size - 8)
        WriteLe32(&copy[4], static_cast<uint32_t>(size - 8));
    size_t pos = 12;
    while (pos + 8 <= size)
    {
        size_t remaining = size - pos - 8;
        uint32_t length = ReadLe32(&copy[pos + 4]);
        if (length > remaining)
        {
            WriteLe32(&copy[pos + 4], static_cast<uint32_t>(remaining));
            break;
        }
        pos += 8 + static_cast<size_t>(length) + (length & 1);
    }
    return copy;
}

// Moves SDL's samples (unsigned 8 or signed 16 bit) into the PCM as signed 16-bit samples.
static bool TakeSamples(const SDL_AudioSpec& spec, const Uint8* bytes, Uint32 length, SWavePcm* pcm)
{
    if (spec.channels < 1 || spec.channels > 2 || spec.freq <= 0 || length > maxDecodedBytes)
        return false;
    pcm->channels = spec.channels;
    pcm->rate = spec.freq;
    pcm->samples.clear();
    if (spec.format == AUDIO_U8)
    {
        Uint32 count = length - length % spec.channels;
        pcm->samples.resize(count);
        for (Uint32 i = 0; i < count; ++i)
            pcm->samples[i] = static_cast<int16_t>((static_cast<int>(bytes[i]) - 128) * 256);
        return true;
    }
    if (spec.format == AUDIO_S16LSB)
    {
        Uint32 frameBytes = 2u * spec.channels;
        Uint32 count = (length / frameBytes) * spec.channels;
        pcm->samples.resize(count);
        for (Uint32 i = 0; i < count; ++i)
            pcm->samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        return true;
    }
    return false;
}

bool DecodeWave(const uint8_t* data, size_t size, SWavePcm* pcm)
{
    if (!data || !pcm || !HasWaveHeader(data, size) || size > 0x7FFFFFFF)
        return false;
    std::vector<uint8_t> file = ClampChunkSizes(data, size);
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!stream)
        return false;
    SDL_AudioSpec spec;
    std::memset(&spec, 0, sizeof spec);
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(stream, 1, &spec, &bytes, &length))
        return false;
    bool ok = TakeSamples(spec, bytes, length, pcm);
    SDL_FreeWAV(bytes);
    return ok;
}
