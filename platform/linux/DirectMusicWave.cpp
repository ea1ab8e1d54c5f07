// DirectMusicWave.cpp: wave files into 16-bit mono or stereo PCM through SDL's wave reader and
// converter.
#include "platform/openal/Wave.h"

#include <SDL.h>

#include <cstring>
#include <string>

// Decoded sound larger than this is refused (about 25 minutes of 16-bit stereo at 44.1 kHz).
static const Uint32 maxDecodedBytes = 256u * 1024 * 1024;
// The input converted at a time: the scratch buffer is this times the converter's growth.
static const Uint32 sliceBytes = 64u * 1024;

static uint32_t ReadLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

static void WriteLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Only a file that opens with the RIFF header of a wave form is one; SDL would also take a bare
// "WAVE" start.
static bool HasWaveHeader(const uint8_t* data, size_t size)
{
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}

// A copy of the file whose RIFF and chunk sizes claim no more than the bytes that are there, so
// that the reader never sizes a buffer from a claim; a cut-off file still plays what it holds.
// Chunks sit on even offsets.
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

// Moves SDL's samples (unsigned 8 or signed 16 bit, mono or stereo) into the PCM as signed 16-bit
// samples.
static void TakePlainSamples(const SDL_AudioSpec& spec, const Uint8* bytes, Uint32 length,
                             SWavePcm* pcm)
{
    if (spec.format == AUDIO_U8)
    {
        Uint32 count = length - length % spec.channels;
        pcm->samples.resize(count);
        for (Uint32 i = 0; i < count; ++i)
            pcm->samples[i] = static_cast<int16_t>((static_cast<int>(bytes[i]) - 128) * 256);
        return;
    }
    Uint32 frameBytes = 2u * spec.channels;
    Uint32 count = (length / frameBytes) * spec.channels;
    pcm->samples.resize(count);
    for (Uint32 i = 0; i < count; ++i)
        pcm->samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
}

// Converts any other sample format or channel count that SDL's reader yields (24 and 32-bit
// integer, 32-bit float, more than two channels) to signed 16-bit mono or stereo with SDL's
// converter. The conversion runs a slice at a time, so its scratch buffer stays small whatever the
// sound's length.
static bool ConvertSamples(const SDL_AudioSpec& spec, const Uint8* bytes, Uint32 length,
                           SWavePcm* pcm, std::string* reason)
{
    int outChannels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, outChannels,
                          spec.freq) < 0)
    {
        *reason = std::string("cannot convert its samples: ") + SDL_GetError();
        return false;
    }
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8u * spec.channels;
    const Uint32 frames = frameBytes ? length / frameBytes : 0;
    if (static_cast<uint64_t>(frames) * outChannels * sizeof(int16_t) > maxDecodedBytes)
    {
        *reason = "the decoded sound is too long";
        return false;
    }
    const Uint32 sliceFrames = SDL_max(1u, sliceBytes / frameBytes);
    pcm->channels = outChannels;
    pcm->samples.reserve(static_cast<size_t>(frames) * outChannels);
    std::vector<Uint8> slice(static_cast<size_t>(sliceFrames) * frameBytes *
                             (cvt.len_mult > 1 ? cvt.len_mult : 1));
    for (Uint32 first = 0; first < frames; first += sliceFrames)
    {
        Uint32 count = SDL_min(sliceFrames, frames - first);
        std::memcpy(slice.data(), bytes + static_cast<size_t>(first) * frameBytes,
                    count * frameBytes);
        cvt.buf = slice.data();
        cvt.len = static_cast<int>(count * frameBytes);
        cvt.len_cvt = cvt.len;
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        {
            *reason = std::string("cannot convert its samples: ") + SDL_GetError();
            return false;
        }
        size_t produced = static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t);
        size_t at = pcm->samples.size();
        pcm->samples.resize(at + produced);
        std::memcpy(pcm->samples.data() + at, slice.data(), produced * sizeof(int16_t));
    }
    return true;
}

// Takes SDL's decoded samples into the PCM, converted to what the output plays: signed 16-bit mono
// or stereo.
static bool TakeSamples(const SDL_AudioSpec& spec, const Uint8* bytes, Uint32 length, SWavePcm* pcm,
                        std::string* reason)
{
    if (spec.channels < 1 || spec.freq <= 0)
    {
        *reason = "no channels or no sample rate";
        return false;
    }
    if (length > maxDecodedBytes)
    {
        *reason = "the decoded sound is too long";
        return false;
    }
    pcm->rate = spec.freq;
    pcm->samples.clear();
    bool plain = spec.channels <= 2 && (spec.format == AUDIO_U8 || spec.format == AUDIO_S16LSB);
    if (!plain)
        return ConvertSamples(spec, bytes, length, pcm, reason);
    pcm->channels = spec.channels;
    TakePlainSamples(spec, bytes, length, pcm);
    return true;
}

bool DecodeWave(const uint8_t* data, size_t size, SWavePcm* pcm, std::string* reason)
{
    std::string ignored;
    if (!reason)
        reason = &ignored;
    if (!data || !pcm || !HasWaveHeader(data, size))
    {
        *reason = "not a RIFF wave file";
        return false;
    }
    if (size > 0x7FFFFFFF)
    {
        *reason = "the file is too large";
        return false;
    }
    std::vector<uint8_t> file = ClampChunkSizes(data, size);
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!stream)
    {
        *reason = SDL_GetError();
        return false;
    }
    SDL_AudioSpec spec;
    std::memset(&spec, 0, sizeof spec);
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(stream, 1, &spec, &bytes, &length))
    {
        *reason = SDL_GetError();
        return false;
    }
    bool ok = TakeSamples(spec, bytes, length, pcm, reason);
    SDL_FreeWAV(bytes);
    return ok;
}
