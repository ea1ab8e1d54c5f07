// WaveReader.cpp: wave files into 16-bit mono or stereo PCM with a reader of our own, the same for
// every backend (the browser has no SDL). Every chunk is checked against the bytes that are there;
// a file cut short plays what it holds and says what is missing.
#include "platform/openal/Wave.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/openal/WaveCodecs.h"
#include "platform/openal/WaveFormat.h"

// Decoded sound larger than this is refused (about 25 minutes of 16-bit stereo at 44.1 kHz).
static const size_t maxDecodedBytes = 256u * 1024 * 1024;
// PCM is decoded this many frames at a time; ADPCM a block at a time.
static const size_t pcmFramesAtATime = 4096;

static uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

static bool Refuse(std::string* reason, const std::string& why)
{
    *reason = why;
    return false;
}

// What the chunks of a wave file hold: its format, and its samples as far as the file holds them.
struct SWaveChunks
{
    SWaveFormat format;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0; // the bytes of the data chunk that are in the file
    uint32_t announced = 0; // the data chunk's size as its header gives it
};

// The end of the chunk list: where the RIFF size says, unless that is 0 or past the file's end.
static size_t ChunksEnd(const uint8_t* data, size_t size)
{
    uint32_t riff = Le32(data + 4);
    return riff != 0 && riff < size - 8 ? 8 + static_cast<size_t>(riff) : size;
}

// Finds the format chunk and the data chunk after it; chunks sit on even offsets, and a chunk
// claiming more than the file holds is cut at the file's end.
static bool FindChunks(const uint8_t* data, size_t size, SWaveChunks* chunks, std::string* reason)
{
    const size_t end = ChunksEnd(data, size);
    bool haveFormat = false;
    for (size_t pos = 12; pos + 8 <= end;)
    {
        const uint8_t* chunk = data + pos;
        const uint32_t declared = Le32(chunk + 4);
        const size_t length = std::min(static_cast<size_t>(declared), size - pos - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat)
        {
            if (!ReadWaveFormat(chunk + 8, length, &chunks->format, reason))
                return false;
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat)
        {
            chunks->samples = chunk + 8;
            chunks->sampleBytes = length;
            chunks->announced = declared;
            return true;
        }
        pos += 8 + length + (length & 1);
    }
    return Refuse(reason, haveFormat ? "the wave has no data chunk after its format chunk"
                                     : "the wave has no format chunk");
}

// The bytes decoded as one block: an ADPCM block, or a run of PCM frames.
static size_t BlockBytes(const SWaveFormat& format)
{
    bool adpcm = format.tag == WAVE_IMA_ADPCM || format.tag == WAVE_MS_ADPCM;
    return static_cast<size_t>(format.blockAlign) * (adpcm ? 1 : pcmFramesAtATime);
}

// The frames that `bytes` bytes of samples decode to.
static size_t FramesIn(const SWaveFormat& format, size_t bytes)
{
    const size_t block = BlockBytes(format);
    return bytes / block * WaveBlockFrames(format, block) + WaveBlockFrames(format, bytes % block);
}

// Appends frames of every channel as mono or stereo: more than two channels are mixed down, the
// even ones to the left and the odd ones to the right.
static void MixDown(const int16_t* in, size_t frames, int channels, std::vector<int16_t>* out)
{
    if (channels <= 2)
    {
        out->insert(out->end(), in, in + frames * static_cast<size_t>(channels));
        return;
    }
    for (size_t frame = 0; frame < frames; ++frame, in += channels)
    {
        int sum[2] = {0, 0}, count[2] = {0, 0};
        for (int c = 0; c < channels; ++c)
        {
            sum[c % 2] += in[c];
            ++count[c % 2];
        }
        out->push_back(static_cast<int16_t>(sum[0] / count[0]));
        out->push_back(static_cast<int16_t>(sum[1] / count[1]));
    }
}

static bool DecodeSamples(const SWaveChunks& chunks, SWavePcm* pcm, std::string* reason)
{
    const SWaveFormat& format = chunks.format;
    const size_t frames = FramesIn(format, chunks.sampleBytes);
    const int outChannels = format.channels == 1 ? 1 : 2;
    if (frames > maxDecodedBytes / sizeof(int16_t) / outChannels)
        return Refuse(reason, "the decoded sound would be larger than 256 MB");
    pcm->channels = outChannels;
    pcm->rate = static_cast<int>(format.rate);
    pcm->samples.clear();
    pcm->samples.reserve(frames * outChannels);
    const size_t blockBytes = BlockBytes(format);
    std::vector<int16_t> block(std::min(frames, WaveBlockFrames(format, blockBytes)) *
                               format.channels);
    for (size_t at = 0; at < chunks.sampleBytes; at += blockBytes)
    {
        const size_t bytes = std::min(blockBytes, chunks.sampleBytes - at);
        DecodeWaveBlock(format, chunks.samples + at, bytes, block.data());
        MixDown(block.data(), WaveBlockFrames(format, bytes), format.channels, &pcm->samples);
    }
    return true;
}

// "529200 bytes (12.00 s)": a size of sample data and how long it plays.
static std::string BytesAndSeconds(const SWaveFormat& format, double bytes)
{
    double seconds = bytes / format.blockAlign * format.framesPerBlock / format.rate;
    char text[64];
    std::snprintf(text, sizeof text, "%.0f bytes (%.2f s)", bytes, seconds);
    return text;
}

// The line for a data chunk that the end of the file cuts short; empty for a whole one.
static std::string Shortfall(const SWaveChunks& chunks)
{
    if (chunks.announced <= chunks.sampleBytes)
        return "";
    return "cut short: its data chunk announces " +
           BytesAndSeconds(chunks.format, chunks.announced) + " of sound, " +
           BytesAndSeconds(chunks.format, static_cast<double>(chunks.sampleBytes)) +
           " are there; what is there plays";
}

bool DecodeWave(const uint8_t* data, size_t size, SWavePcm* pcm, std::string* reason)
{
    std::string ignored;
    if (!reason)
        reason = &ignored;
    reason->clear();
    if (!data || !pcm || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0)
        return Refuse(reason, "not a RIFF wave file");
    SWaveChunks chunks;
    if (!FindChunks(data, size, &chunks, reason) || !DecodeSamples(chunks, pcm, reason))
        return false;
    *reason = Shortfall(chunks);
    return true;
}
