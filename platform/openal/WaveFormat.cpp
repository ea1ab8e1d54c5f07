// WaveFormat.cpp: the format chunk of a wave file read and checked: which encoding, how many
// channels, and how the bytes of a frame or a compressed block are laid out.
#include "platform/openal/WaveFormat.h"

#include <cstdio>
#include <cstring>

// Format tags that are not the samples themselves.
static const uint16_t waveExtensible = 0xFFFE;
static const uint16_t waveGsm = 0x0031;
static const uint16_t waveMpeg = 0x0050;
static const uint16_t waveMp3 = 0x0055;

// An extensible format's sub-format GUID is its format tag followed by these 14 bytes.
static const uint8_t subFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                          0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

static uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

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

// The tag as wave documentation writes it: 0x0031.
static std::string TagName(uint16_t tag)
{
    char name[16];
    std::snprintf(name, sizeof name, "0x%04X", tag);
    return name;
}

// Why a wave of an encoding the reader does not decode is refused, and what to do about it.
static std::string UnknownEncoding(uint16_t tag)
{
    const char* what = tag == waveGsm    ? "a GSM 6.10 wave"
                       : tag == waveMp3  ? "an MPEG layer 3 wave"
                       : tag == waveMpeg ? "an MPEG wave"
                                         : "a wave";
    return std::string(what) + " (format " + TagName(tag) +
           ") is not read; save it as PCM, 32-bit float, A-law, mu-law or ADPCM";
}

// The body of a format chunk, as far as it holds the fields asked for.
struct SFormatChunk
{
    const uint8_t* bytes;
    size_t length;

    bool Has(size_t end) const { return length >= end; }
    // The extension's size (cbSize) when the chunk has one that fits, else 0.
    size_t ExtensionSize() const
    {
        if (!Has(18))
            return 0;
        size_t size = Le16(bytes + 16);
        return Has(18 + size) ? size : 0;
    }
};

// An extensible format names its encoding in its sub-format; false when that is no known GUID.
static bool TakeSubFormat(const SFormatChunk& chunk, SWaveFormat* format, std::string* reason)
{
    if (chunk.ExtensionSize() < 22)
        return Refuse(reason, "its extensible format chunk is too short to name its encoding");
    const uint8_t* guid = chunk.bytes + 24;
    if (std::memcmp(guid + 2, subFormatTail, sizeof subFormatTail) != 0)
        return Refuse(reason, "its extensible format names an encoding that is not read; save it "
                              "as PCM");
    format->tag = Le16(guid);
    return true;
}

// Checks bits and frame size of an encoding of whole-byte samples, one frame a block.
static bool CheckFrames(SWaveFormat* format, std::string* reason)
{
    const char* kind = format->tag == WAVE_FLOAT   ? "float"
                       : format->tag == WAVE_ALAW  ? "A-law"
                       : format->tag == WAVE_MULAW ? "mu-law"
                                                   : "PCM";
    bool bitsRead = format->tag == WAVE_PCM ? format->bits == 8 || format->bits == 16 ||
                                                  format->bits == 24 || format->bits == 32
                    : format->tag == WAVE_FLOAT ? format->bits == 32
                                                : format->bits == 8;
    if (!bitsRead)
        return Refuse(reason, std::to_string(format->bits) + "-bit " + kind +
                                  " samples are not read; save them as 16-bit PCM" +
                                  (format->tag == WAVE_FLOAT ? " or 32-bit float" : ""));
    // A block size that divides the frame is taken as a slip of the writer (the Linux build's
    // earlier reader, SDL's, took such files): the frame's own size counts.
    const int frame = format->channels * format->bits / 8;
    if (format->blockAlign == 0 || frame % format->blockAlign != 0)
        return Refuse(reason, "its block size of " + std::to_string(format->blockAlign) +
                                  " bytes does not fit frames of " +
                                  std::to_string(format->channels) + " channels of " +
                                  std::to_string(format->bits) + "-bit samples");
    format->blockAlign = frame;
    format->framesPerBlock = 1;
    return true;
}

// The frames an ADPCM block holds: from the format's extension when it names a count that fits (0
// or no extension: as many as fit); false when the count named is more than fit.
static bool TakeFramesPerBlock(const SFormatChunk& chunk, int fitting, SWaveFormat* format,
                               std::string* reason)
{
    int named = chunk.ExtensionSize() >= 2 ? Le16(chunk.bytes + 18) : 0;
    if (named > fitting)
        return Refuse(reason, "its ADPCM blocks of " + std::to_string(format->blockAlign) +
                                  " bytes cannot hold the " + std::to_string(named) +
                                  " frames it names");
    format->framesPerBlock = named ? named : fitting;
    return true;
}

// IMA ADPCM: a 4-byte header a channel, then groups of 4 bytes (8 samples) a channel.
static bool CheckIma(const SFormatChunk& chunk, SWaveFormat* format, std::string* reason)
{
    if (format->bits != 4)
        return Refuse(reason, std::to_string(format->bits) +
                                  "-bit IMA ADPCM is not read; save it as 4-bit IMA ADPCM or PCM");
    int header = 4 * format->channels;
    if (format->blockAlign < header)
        return Refuse(reason, "its IMA ADPCM blocks of " + std::to_string(format->blockAlign) +
                                  " bytes are too short for " + std::to_string(format->channels) +
                                  " channels");
    int fitting = 1 + (format->blockAlign - header) / header * 8;
    return TakeFramesPerBlock(chunk, fitting, format, reason);
}

// MS ADPCM: the coefficient pairs in the extension, a 7-byte header a channel, then a nibble a
// sample.
static bool CheckMs(const SFormatChunk& chunk, SWaveFormat* format, std::string* reason)
{
    if (format->bits != 4)
        return Refuse(reason, std::to_string(format->bits) +
                                  "-bit MS ADPCM is not read; save it as 4-bit MS ADPCM or PCM");
    size_t extension = chunk.ExtensionSize();
    size_t count = extension >= 4 ? Le16(chunk.bytes + 20) : 0;
    if (count == 0 || extension < 4 + 4 * count)
        return Refuse(reason, "its MS ADPCM format chunk lacks the predictor coefficients");
    format->coefficients.clear();
    for (size_t i = 0; i < count; ++i)
    {
        const uint8_t* pair = chunk.bytes + 22 + 4 * i;
        format->coefficients.push_back(
            {static_cast<int16_t>(Le16(pair)), static_cast<int16_t>(Le16(pair + 2))});
    }
    int header = 7 * format->channels;
    if (format->blockAlign < header)
        return Refuse(reason, "its MS ADPCM blocks of " + std::to_string(format->blockAlign) +
                                  " bytes are too short for " + std::to_string(format->channels) +
                                  " channels");
    int fitting = 2 + (format->blockAlign - header) * 2 / format->channels;
    return TakeFramesPerBlock(chunk, fitting, format, reason);
}

bool ReadWaveFormat(const uint8_t* bytes, size_t length, SWaveFormat* format, std::string* reason)
{
    SFormatChunk chunk = {bytes, length};
    if (!chunk.Has(16))
        return Refuse(reason, "its format chunk is too short");
    format->tag = Le16(bytes);
    format->channels = Le16(bytes + 2);
    format->rate = Le32(bytes + 4);
    format->blockAlign = Le16(bytes + 12);
    format->bits = Le16(bytes + 14);
    if (format->tag == waveExtensible && !TakeSubFormat(chunk, format, reason))
        return false;
    if (format->channels < 1 || format->channels > waveMaxChannels)
        return Refuse(reason, std::to_string(format->channels) + " channels are not read (1 to " +
                                  std::to_string(waveMaxChannels) + " are); mix it down to stereo");
    if (format->rate == 0 || format->rate > 0x7FFFFFFF)
        return Refuse(reason, "its sample rate of " + std::to_string(format->rate) +
                                  " frames a second is not read");
    switch (format->tag)
    {
    case WAVE_PCM:
    case WAVE_FLOAT:
    case WAVE_ALAW:
    case WAVE_MULAW:
        return CheckFrames(format, reason);
    case WAVE_IMA_ADPCM:
        return CheckIma(chunk, format, reason);
    case WAVE_MS_ADPCM:
        return CheckMs(chunk, format, reason);
    default:
        return Refuse(reason, UnknownEncoding(format->tag));
    }
}
