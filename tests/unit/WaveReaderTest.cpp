// WaveReaderTest.cpp: the layer's wave reader against sox's own decoding of ADPCM, and what it says
// about files it refuses or finds cut short.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/openal/Wave.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/DirectMusicWaveFile.h"

typedef std::vector<uint8_t> Bytes;

static Bytes ReadBytes(const std::string& path)
{
    Bytes bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    for (int c = file ? std::fgetc(file) : EOF; c != EOF; c = std::fgetc(file))
        bytes.push_back(static_cast<uint8_t>(c));
    if (file)
        std::fclose(file);
    return bytes;
}

// Runs sox in the folder with the words given; true when it succeeds.
static bool Sox(const CTempFolder& folder, const std::string& words)
{
    return std::system(("cd '" + folder.Path() + "' && sox -D " + words).c_str()) == 0;
}

static void PutLe16(Bytes* bytes, size_t at, unsigned value)
{
    (*bytes)[at] = static_cast<uint8_t>(value);
    (*bytes)[at + 1] = static_cast<uint8_t>(value >> 8);
}

// A second of a sweep in the first channel and white noise in the second (when there is one):
// every code of a 4-bit ADPCM comes up. sox encodes it, then decodes its own file to 16-bit PCM;
// the reader must come to the same samples, one for one.
TEST(WaveReaderTest, AdpcmDecodesToTheSamplesSoxDecodesFromIt)
{
    struct SCase
    {
        const char* encoding;
        int channels;
    };
    const SCase cases[] = {{"ima-adpcm", 1}, {"ima-adpcm", 2}, {"ms-adpcm", 1}, {"ms-adpcm", 2}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.encoding) + " in " + std::to_string(c.channels) + " channels");
        CTempFolder folder("adpcm");
        ASSERT_TRUE(Sox(folder, "-n -r 22050 -c " + std::to_string(c.channels) +
                                    " source.wav synth 1 sine 100-5000 whitenoise vol 0.7"));
        ASSERT_TRUE(Sox(folder, "source.wav -e " + std::string(c.encoding) + " coded.wav"));
        ASSERT_TRUE(Sox(folder, "coded.wav -t raw -e signed-integer -b 16 decoded.raw"));
        Bytes coded = ReadBytes(folder.File("coded.wav"));
        Bytes raw = ReadBytes(folder.File("decoded.raw"));
        std::vector<int16_t> expected(raw.size() / 2);
        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] = static_cast<int16_t>(raw[2 * i] | raw[2 * i + 1] << 8);

        SWavePcm pcm;
        std::string reason;
        ASSERT_TRUE(DecodeWave(coded.data(), coded.size(), &pcm, &reason)) << reason;
        EXPECT_EQ(reason, "");
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.rate, 22050);
        ASSERT_GE(expected.size(), 22050u * c.channels);
        ASSERT_EQ(pcm.samples.size(), expected.size());
        size_t differing = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            differing += pcm.samples[i] != expected[i];
        EXPECT_EQ(differing, 0u);
    }
}

// A file the reader cannot play is refused with a reason that says what it is and what to do.
TEST(WaveReaderTest, RefusedFilesSayWhatTheyAreAndWhatToDo)
{
    CTempFolder folder("refused");
    struct SCase
    {
        const char* name;
        const char* sox; // the sox words that make name, or null for a file made below
        const char* reason;
    };
    const SCase cases[] = {
        {"float64.wav", "-n -r 22050 -e floating-point -b 64 float64.wav synth 0.1 sine 440",
         "64-bit float samples are not read; save them as 16-bit PCM or 32-bit float"},
        {"gsm.wav", "-n -r 8000 -e gsm-full-rate gsm.wav synth 0.1 sine 440",
         "a GSM 6.10 wave (format 0x0031) is not read; save it as PCM, 32-bit float, A-law, "
         "mu-law or ADPCM"},
        {"nine.wav", "-n -r 22050 -c 9 nine.wav synth 0.1 sine 440",
         "9 channels are not read (1 to 8 are); mix it down to stereo"},
        {"bits12.wav", nullptr, "12-bit PCM samples are not read; save them as 16-bit PCM"},
        {"align3.wav", nullptr,
         "its block size of 3 bytes does not fit frames of 1 channels of 16-bit samples"},
        {"rate0.wav", nullptr, "its sample rate of 0 frames a second is not read"},
        {"ima3.wav", nullptr, "3-bit IMA ADPCM is not read; save it as 4-bit IMA ADPCM or PCM"},
        {"no-data.wav", nullptr, "the wave has no data chunk after its format chunk"},
        {"text.wav", nullptr, "not a RIFF wave file"},
    };
    // PCM files with one field of the format chunk changed (offsets: rate 24, align 32, bits 34,
    // format tag 20).
    Bytes tone = MakeToneWave(1, 8000, 16, 0.01);
    Bytes bits12 = tone, align3 = tone, rate0 = tone, ima3 = tone;
    PutLe16(&bits12, 34, 12);
    PutLe16(&align3, 32, 3);
    PutLe16(&rate0, 24, 0);
    PutLe16(&ima3, 20, 0x11);
    PutLe16(&ima3, 34, 3);
    Bytes noData(tone.begin(), tone.begin() + 36);
    Bytes text(100, 'x');
    const std::pair<const char*, const Bytes*> made[] = {
        {"bits12.wav", &bits12}, {"align3.wav", &align3},  {"rate0.wav", &rate0},
        {"ima3.wav", &ima3},     {"no-data.wav", &noData}, {"text.wav", &text}};
    for (const auto& file : made)
    {
        ASSERT_TRUE(WriteFileBytes(folder.File(file.first), *file.second));
    }
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.sox)
        {
            ASSERT_TRUE(Sox(folder, c.sox));
        }
        Bytes file = ReadBytes(folder.File(c.name));
        ASSERT_FALSE(file.empty());
        SWavePcm pcm;
        std::string reason;
        EXPECT_FALSE(DecodeWave(file.data(), file.size(), &pcm, &reason));
        EXPECT_EQ(reason, c.reason);
    }
}

// A file cut short plays the frames it holds, and says what its header announced and what is
// there; a whole file says nothing.
TEST(WaveReaderTest, AFileCutShortPlaysWhatItHoldsAndSaysWhatIsMissing)
{
    // One second of 16-bit mono at 22050 Hz behind a 44-byte header, as the demo's own sound is
    // laid out; and half a second as IMA ADPCM (blocks of 256 bytes, 505 frames each).
    Bytes pcm16 = MakeToneWave(1, 22050, 16, 1.0);
    CTempFolder folder("cut");
    ASSERT_TRUE(WriteFileBytes(folder.File("tone.wav"), MakeToneWave(1, 22050, 16, 0.5)));
    ASSERT_TRUE(Sox(folder, "tone.wav -e ima-adpcm ima.wav"));
    Bytes ima = ReadBytes(folder.File("ima.wav"));
    const size_t imaData = ima.size() - 5632; // 22 blocks of 256 bytes end the file
    ASSERT_EQ(std::string(ima.begin() + imaData - 8, ima.begin() + imaData - 4), "data");
    struct SCase
    {
        const char* name;
        const Bytes* file;
        size_t length;
        size_t frames;
        const char* said;
    };
    const SCase cases[] = {
        {"whole", &pcm16, pcm16.size(), 22050, ""},
        {"cut at 30000 bytes", &pcm16, 30000, 14978,
         "cut short: its data chunk announces 44100 bytes (1.00 s) of sound, 29956 bytes "
         "(0.68 s) are there; what is there plays"},
        {"cut inside a frame", &pcm16, 1001, 478,
         "cut short: its data chunk announces 44100 bytes (1.00 s) of sound, 957 bytes (0.02 s) "
         "are there; what is there plays"},
        {"the header alone", &pcm16, 44, 0,
         "cut short: its data chunk announces 44100 bytes (1.00 s) of sound, 0 bytes (0.00 s) are "
         "there; what is there plays"},
        {"ADPCM whole", &ima, ima.size(), 22 * 505, ""},
        // Four whole blocks and 100 bytes of the fifth: its header's frame and 8 for each whole
        // group of 4 bytes.
        {"ADPCM cut inside a block", &ima, imaData + 4 * 256 + 100, 4 * 505 + 1 + 24 * 8,
         "cut short: its data chunk announces 5632 bytes (0.50 s) of sound, 1124 bytes (0.10 s) "
         "are there; what is there plays"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.length, c.file->size());
        SWavePcm pcm;
        std::string said = "untouched";
        ASSERT_TRUE(DecodeWave(c.file->data(), c.length, &pcm, &said)) << said;
        EXPECT_EQ(pcm.samples.size(), c.frames);
        EXPECT_EQ(said, c.said);
    }
}
