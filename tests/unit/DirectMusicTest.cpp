// DirectMusicTest.cpp: the DirectMusic stand-in's loader, wave decoding and harmless calls, with no
// sound device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/com.h"
#include "platform/dmusici.h"
#include "platform/win32.h"
#include "platform/openal/Wave.h"
#include "tests/unit/DirectMusicWaveFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/CapturedStderr.h"

// No sound device, as on the machines these tests run on: OpenAL reads this once, before its first
// use.
static const int noDevice = setenv("ALSOFT_DRIVERS", "none", 1);

// Turns each byte into one WCHAR and adds the closing zero. It converts no encoding, so it suits
// ASCII names; the test with a Latin-1 folder uses MultiByteToWideChar instead.
static std::vector<WCHAR> Wide(const std::string& text)
{
    std::vector<WCHAR> wide(text.begin(), text.end());
    wide.push_back(0);
    return wide;
}

TEST(WaveDecodingTest, DecodesPcmAndRefusesWhatIsNotPcmWave)
{
    std::vector<uint8_t> stereo16 = MakeToneWave(2, 44100, 16, 0.01);
    std::vector<uint8_t> mono8 = MakeToneWave(1, 11025, 8, 0.02);
    std::vector<uint8_t> cut = stereo16;
    cut.resize(cut.size() - 101); // cut off mid-frame: the whole frames before the cut remain
    std::vector<uint8_t> notWave = stereo16;
    // Byte 8 starts the WAVE mark that follows RIFF and the size, so this is still a RIFF file but
    // no longer a wave.
    notWave[8] = 'X';
    std::vector<uint8_t> bits24 = MakeToneWave(1, 8000, 16, 0.01);
    // Offset 34 holds the bits a sample. The rest of the header and the data still describe 16
    // bits, so the file contradicts itself and has to be refused.
    bits24[34] = 24;
    struct SCase
    {
        const char* name;
        const std::vector<uint8_t>* file;
        bool ok;
        int channels;
        int rate;
        // Counts the values of all channels together, not frames.
        size_t samples;
    };
    // 0.01 s at 44100 Hz is 441 frames of two samples, and 0.02 s at 11025 Hz is 220.5, cut to
    // 220. The cut file keeps 1764 - 101 = 1663 bytes of sound, which is 415 whole frames or 830
    // samples.
    const SCase cases[] = {
        {"16-bit stereo", &stereo16, true, 2, 44100, 441 * 2},
        {"8-bit mono", &mono8, true, 1, 11025, 220},
        {"cut short", &cut, true, 2, 44100, (441 * 4 - 101) / 4 * 2},
        {"not a wave", &notWave, false, 0, 0, 0},
        {"24 bits claimed", &bits24, false, 0, 0, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SWavePcm pcm;
        ASSERT_EQ(DecodeWave(c.file->data(), c.file->size(), &pcm), c.ok);
        // After a refusal there is no sound to compare, so the remaining checks are left out.
        if (!c.ok)
            continue;
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.rate, c.rate);
        EXPECT_EQ(pcm.samples.size(), c.samples);
    }
    // No data and nowhere to put a result has to be refused without touching either pointer.
    EXPECT_FALSE(DecodeWave(nullptr, 0, nullptr));
}

TEST(WaveDecodingTest, EightBitSamplesBecomeSigned16Bit)
{
    // 0.01 s at 8000 Hz gives 80 one-byte samples after the 44-byte header, so offsets 44 to 46
    // are the first three.
    std::vector<uint8_t> file = MakeToneWave(1, 8000, 8, 0.01);
    // Silence, the lowest and the highest 8-bit sample.
    file[44] = 128;
    file[45] = 0;
    file[46] = 255;
    SWavePcm pcm;
    ASSERT_TRUE(DecodeWave(file.data(), file.size(), &pcm));
    // An 8-bit wave sample is unsigned with silence at 128, so the result is (byte - 128) * 256:
    // 128 gives 0, 0 gives -32768 and 255 gives 32512, a little short of the 16-bit maximum.
    EXPECT_EQ(pcm.samples[0], 0);
    EXPECT_EQ(pcm.samples[1], -32768);
    EXPECT_EQ(pcm.samples[2], 127 * 256);
}

// The bytes of a wave file that sox makes: 0.2 s of a 440 Hz sine at half scale in every channel,
// 22050 Hz, in the encoding the options name. Empty when sox fails.
static std::vector<uint8_t> SoxTone(const std::string& options)
{
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/soxtone-XXXXXX";
    if (!mkdtemp(pattern))
        return {};
    std::string folder = pattern;
    std::string path = folder + "/tone.wav";
    // The -D turns off dithering, which would add noise to the samples, and -n stands for no input
    // file, as synth makes the sound.
    std::string command =
        "sox -D -n -r 22050 " + options + " '" + path + "' synth 0.2 sine 440 vol 0.5";
    std::vector<uint8_t> bytes;
    if (std::system(command.c_str()) == 0)
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        // A file that did not open starts the loop at EOF, so it gives no bytes. The int keeps a
        // byte of 255 apart from EOF.
        for (int c = file ? std::fgetc(file) : EOF; c != EOF; c = std::fgetc(file))
            bytes.push_back(static_cast<uint8_t>(c));
        if (file)
            std::fclose(file);
    }
    // Runs whether or not sox succeeded, so a failure leaves no folder behind.
    std::system(("rm -rf '" + folder + "'").c_str());
    return bytes;
}

// Root mean square of one channel of the PCM, in full-scale units.
static double ChannelRms(const SWavePcm& pcm, int channel)
{
    double sum = 0.0;
    // The samples are interleaved, so a frame is one sample from each channel.
    size_t frames = pcm.samples.size() / pcm.channels;
    for (size_t f = 0; f < frames; ++f)
    {
        // Sample f of a channel lies at f * channels + channel; for the right channel of stereo,
        // frame 3 is at 3 * 2 + 1 = 7. Dividing by 32768 makes full scale 1.0.
        double v = pcm.samples[f * pcm.channels + channel] / 32768.0;
        sum += v * v;
    }
    // Sound without a frame counts as silence, which avoids a division by zero.
    return frames ? std::sqrt(sum / frames) : 0.0;
}

// Every encoding SDL's reader takes becomes 16-bit mono or stereo of the same length and level; a
// tone alike in all of more than two channels is mixed down to the same tone in both, neither
// weaker nor louder.
TEST(WaveDecodingTest, ConvertsOtherEncodingsAndChannelCountsToSixteenBitMonoOrStereo)
{
    // The root mean square of a sine is its peak divided by the square root of two, so a peak of
    // 0.5 gives about 0.354.
    const double halfScaleRms = 0.5 / std::sqrt(2.0);
    struct SCase
    {
        const char* options;
        int channels;
    };
    // One and two channels stay as they are, while 3, 4, 6 and 8 become two. The counts above two
    // come in different sample formats, so the mixing is tried on more than one of them.
    const SCase cases[] = {
        {"-b 24 -c 1", 1},
        {"-b 24 -c 2", 2},
        {"-e signed-integer -b 32 -c 1", 1},
        {"-e floating-point -b 32 -c 2", 2},
        {"-e a-law -c 1", 1},
        {"-b 8 -c 3", 2},
        {"-b 16 -c 4", 2},
        {"-b 16 -c 6", 2},
        {"-b 24 -c 6", 2},
        {"-e floating-point -b 32 -c 8", 2},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.options);
        std::vector<uint8_t> file = SoxTone(c.options);
        // An empty result means that sox is missing or failed, which is told apart here from a
        // decoder that refuses the file.
        ASSERT_FALSE(file.empty());
        SWavePcm pcm;
        std::string reason;
        ASSERT_TRUE(DecodeWave(file.data(), file.size(), &pcm, &reason)) << reason;
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.rate, 22050);
        // 0.2 s at 22050 Hz is 4410 frames, so 4410 samples in mono and 8820 in stereo.
        EXPECT_EQ(pcm.samples.size(), 4410u * c.channels);
        // Each channel is measured alone, so a silent or weak one cannot hide behind the other.
        // The 0.2 s hold 88 whole periods of 440 Hz, so no part of a period shifts the level.
        for (int channel = 0; channel < pcm.channels; ++channel)
            EXPECT_NEAR(ChannelRms(pcm, channel), halfScaleRms, 0.01) << "channel " << channel;
    }
}

// Gives each test a folder of its own with a playable sub/tone.wav and a text.wav that is no wave
// at all, and a fresh loader without a search directory. Load asks that loader for a segment by
// name, and TearDown releases it.
class DirectMusicLoaderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The result of the setenv above: 0 means that OpenAL was told to use no sound device
        // before anything here could start it.
        ASSERT_EQ(noDevice, 0);
        ASSERT_FALSE(temp.Path().empty());
        folder = temp.Path();
        ASSERT_EQ(std::system(("mkdir -p '" + folder + "/sub'").c_str()), 0);
        ASSERT_TRUE(WriteFileBytes(folder + "/sub/tone.wav", MakeToneWave(1, 22050, 16, 0.05)));
        ASSERT_TRUE(WriteFileBytes(folder + "/text.wav", std::vector<uint8_t>(100, 'x')));
        CoInitialize(NULL);
        ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, NULL, CLSCTX_INPROC_SERVER,
                                   IID_IDirectMusicLoader8, (void**)&loader),
                  S_OK);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, and then there may be no loader to release.
        if (loader)
            loader->Release();
        CoUninitialize();
    }
    HRESULT Load(const std::string& name, IDirectMusicSegment8** segment)
    {
        // Kept in a local, so that the characters last until the loader has returned.
        std::vector<WCHAR> wide = Wide(name);
        return loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8,
                                          wide.data(), (void**)segment);
    }

    // Made before SetUp runs and destroyed with the fixture after TearDown, so the files outlive
    // the loader.
    CTempFolder temp{"dmloader"};
    std::string folder;
    IDirectMusicLoader8* loader = nullptr;
};

TEST_F(DirectMusicLoaderTest, FindsFilesThroughTheSearchDirectoryWithWindowsPaths)
{
    std::vector<WCHAR> directory = Wide(folder);
    ASSERT_EQ(loader->SetSearchDirectory(GUID_DirectMusicAllTypes, directory.data(), FALSE), S_OK);
    struct SCase
    {
        std::string name;
        HRESULT result;
    };
    // Both kinds of slash and an absolute path lead to the same file. A bare tone.wav fails
    // because subfolders are not searched, and a folder does not open as a file. The text file
    // does open, so it gets the other error, the one for contents that cannot be read.
    const SCase cases[] = {
        {"sub\\tone.wav", S_OK},
        {"sub/tone.wav", S_OK},
        {folder + "\\sub\\tone.wav", S_OK},
        {"tone.wav", DMUS_E_LOADER_FAILEDOPEN},
        {"missing.wav", DMUS_E_LOADER_FAILEDOPEN},
        {"sub", DMUS_E_LOADER_FAILEDOPEN},
        {"text.wav", DMUS_E_UNSUPPORTED_STREAM},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts as a pointer that is not null, so the check below proves that a failed load
        // writes null and does not merely leave the variable alone.
        IDirectMusicSegment8* segment = reinterpret_cast<IDirectMusicSegment8*>(1);
        EXPECT_EQ(Load(c.name, &segment), c.result);
        EXPECT_EQ(segment != nullptr, c.result == S_OK);
        if (segment)
            segment->Release();
    }
}

// A file refused, or one that loads but is cut short, gets one line on standard error with its
// path and what is wrong; a whole file gets none.
TEST_F(DirectMusicLoaderTest, ARefusedOrCutFileGetsOneLineOnStandardErrorWithItsPathAndTheReason)
{
    std::vector<WCHAR> directory = Wide(folder);
    loader->SetSearchDirectory(GUID_DirectMusicAllTypes, directory.data(), FALSE);
    std::vector<uint8_t> cut = MakeToneWave(1, 22050, 16, 0.05);
    // The 44 header bytes and 1000 bytes of sound remain, while the header still announces 1102
    // samples of 2 bytes, 2204 in all. At 44100 bytes a second that is 0.05 s announced and 0.02 s
    // present, the figures in the expected message.
    cut.resize(1044);
    ASSERT_TRUE(WriteFileBytes(folder + "/cut.wav", cut));
    // Only the header is changed: one 64-bit sample in mono makes a block of 8 bytes, so the three
    // fields agree and the refusal is for the format itself.
    std::vector<uint8_t> float64 = MakeToneWave(1, 22050, 16, 0.05);
    float64[20] = 3;  // the format tag: float
    float64[32] = 8;  // the block size
    float64[34] = 64; // the bits a sample
    ASSERT_TRUE(WriteFileBytes(folder + "/float64.wav", float64));
    struct SCase
    {
        const char* name;
        bool loads;
        const char* reason; // empty for a file that loads whole
    };
    const SCase cases[] = {
        {"missing.wav", false, "No such file or directory"},
        {"text.wav", false, "not a RIFF wave file"},
        {"float64.wav", false,
         "64-bit float samples are not read; save them as 16-bit PCM or 32-bit float"},
        {"cut.wav", true,
         "cut short: its data chunk announces 2204 bytes (0.05 s) of sound, 1000 bytes (0.02 s) "
         "are there; what is there plays"},
        {"sub\\tone.wav", true, ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        IDirectMusicSegment8* segment = nullptr;
        // The capture starts right before the load, and Text() ends it before the checks, so a
        // failing check prints to the real standard error and is not caught.
        CCapturedStderr captured;
        HRESULT result = Load(c.name, &segment);
        std::string said = captured.Text();
        EXPECT_EQ(SUCCEEDED(result), c.loads);
        EXPECT_EQ(segment != nullptr, c.loads);
        if (segment)
            segment->Release();
        // An empty reason stands for a whole file, which has to load in silence.
        if (!*c.reason)
        {
            EXPECT_EQ(said, "");
            continue;
        }
        // The names that get a message have no folder part, so joining them with a slash gives the
        // path as the loader prints it.
        std::string path = folder + "/" + c.name;
        // The whole text is compared, so a second line or a repeated message fails as well.
        EXPECT_EQ(said, "sound: " + path + ": " + c.reason + "\n");
    }
}

// The search directory as the sound system sets it: the current directory through
// MultiByteToWideChar. A folder whose name is not UTF-8 (Latin-1 here) must still be the folder the
// loader reads.
TEST_F(DirectMusicLoaderTest, FindsFilesInAFolderWhoseNameIsNotUtf8)
{
    // The byte E9 would begin a three-byte sequence in UTF-8 and nothing follows it, so the name
    // cannot be decoded as UTF-8. Linux takes file names as plain bytes and makes the folder all
    // the same.
    std::string latin1 = folder + "/caf\xE9";
    ASSERT_EQ(mkdir(latin1.c_str(), 0755), 0);
    ASSERT_TRUE(WriteFileBytes(latin1 + "/tone.wav", MakeToneWave(1, 22050, 16, 0.05)));
    WCHAR directory[MAX_PATH];
    // A length of -1 converts up to and including the closing zero; a result of 0 would mean
    // failure.
    ASSERT_GT(MultiByteToWideChar(CP_ACP, 0, latin1.c_str(), -1, directory, MAX_PATH), 0);
    ASSERT_EQ(loader->SetSearchDirectory(GUID_DirectMusicAllTypes, directory, FALSE), S_OK);
    IDirectMusicSegment8* segment = nullptr;
    // The name itself is plain ASCII, so the load succeeds only if the folder's odd byte survives
    // the way to wide characters and back.
    EXPECT_EQ(Load("tone.wav", &segment), S_OK);
    if (segment)
        segment->Release();
}

TEST_F(DirectMusicLoaderTest, WithoutSearchDirectoryNamesAreRelativeToTheCurrentDirectory)
{
    char here[4096];
    // The current directory belongs to the whole process, so it is noted here and put back below.
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    IDirectMusicSegment8* segment = nullptr;
    // Only expected, not asserted: a failed assertion would leave the test before the directory is
    // put back. The segment is asserted after that.
    EXPECT_EQ(Load("sub\\tone.wav", &segment), S_OK);
    ASSERT_EQ(chdir(here), 0);
    ASSERT_NE(segment, nullptr);
    segment->Release();
}

// A performance that never opened its output and one that was closed down take every call without
// harm.
TEST_F(DirectMusicLoaderTest, CallsOnAnUnopenedOrClosedPerformanceAreHarmless)
{
    std::vector<WCHAR> directory = Wide(folder);
    loader->SetSearchDirectory(GUID_DirectMusicAllTypes, directory.data(), FALSE);
    // The first round uses a performance that was never initialised and so has no path; the second
    // opens one, plays on it and closes it down first.
    for (bool closed : {false, true})
    {
        SCOPED_TRACE(closed ? "closed down" : "never initialised");
        IDirectMusicPerformance8* performance = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, NULL, CLSCTX_INPROC_SERVER,
                                   IID_IDirectMusicPerformance8, (void**)&performance),
                  S_OK);
        IDirectMusicAudioPath* path = nullptr;
        IDirectMusicSegment8* segment = nullptr;
        ASSERT_EQ(Load("sub\\tone.wav", &segment), S_OK);
        if (closed)
        {
            ASSERT_EQ(performance->InitAudio(NULL, NULL, NULL, DMUS_APATH_SHARED_STEREOPLUSREVERB,
                                             64, DMUS_AUDIOF_ALL, NULL),
                      S_OK);
            ASSERT_EQ(performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_3D, 64, TRUE, &path),
                      S_OK);
            segment->Download(performance);
            // Repeats without end, so the 0.05 s tone cannot run out by itself and CloseDown meets
            // a segment that was started and never stopped.
            segment->SetRepeats(DMUS_SEG_REPEAT_INFINITE);
            EXPECT_EQ(performance->PlaySegmentEx(segment, NULL, NULL, DMUS_SEGF_DEFAULT, 0, NULL,
                                                 NULL, path),
                      S_OK);
            EXPECT_EQ(performance->CloseDown(), S_OK);
        }
        // The result is not checked, as the point is only that the call returns.
        segment->Download(performance);
        if (path)
            segment->Download(path);
        EXPECT_TRUE(FAILED(performance->PlaySegmentEx(segment, NULL, NULL, DMUS_SEGF_DEFAULT, 0,
                                                      NULL, NULL, NULL)));
        // In the first round path is null and this repeats the call above; in the second it is a
        // path that outlived the closing of its performance.
        EXPECT_TRUE(FAILED(performance->PlaySegmentEx(segment, NULL, NULL, DMUS_SEGF_DEFAULT, 0,
                                                      NULL, NULL, path)));
        EXPECT_EQ(performance->Stop(NULL, NULL, 0, 0), S_OK);
        IDirectMusicAudioPath* another = nullptr;
        EXPECT_TRUE(FAILED(
            performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_3D, 64, TRUE, &another)));
        // A refused path also has to leave a null pointer, so that a caller does not go on to use
        // it.
        EXPECT_EQ(another, nullptr);
        // In the second round this is the second CloseDown in a row, and it has to succeed as
        // well.
        EXPECT_EQ(performance->CloseDown(), S_OK);
        if (path)
        {
            // A path made before the closing still hands out its 3D buffer, and the buffer still
            // accepts a position.
            IDirectSound3DBuffer* buffer = nullptr;
            ASSERT_EQ(path->GetObjectInPath(0, DMUS_PATH_BUFFER, 0, GUID_NULL, 0,
                                            IID_IDirectSound3DBuffer, (void**)&buffer),
                      S_OK);
            EXPECT_EQ(buffer->SetPosition(2.0f, 0.0f, 0.0f, DS3D_IMMEDIATE), S_OK);
            buffer->Release();
        }
        // Released in the world's order: the performance and the loader's holders before the
        // segment.
        if (path)
            path->Release();
        performance->Release();
        segment->Release();
    }
}

TEST(DirectMusicRegistryTest, AudioPathHandsOutOnlyWhatItHas)
{
    CoInitialize(NULL);
    IDirectMusicPerformance8* performance = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, NULL, CLSCTX_INPROC_SERVER,
                               IID_IDirectMusicPerformance8, (void**)&performance),
              S_OK);
    performance->InitAudio(NULL, NULL, NULL, DMUS_APATH_SHARED_STEREOPLUSREVERB, 64,
                           DMUS_AUDIOF_ALL, NULL);
    IDirectMusicAudioPath* path3D = nullptr;
    IDirectMusicAudioPath* pathDefault = nullptr;
    ASSERT_EQ(performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_3D, 64, TRUE, &path3D), S_OK);
    // The default path is the stereo one that InitAudio was asked for, which the table below sets
    // against the 3D path.
    ASSERT_EQ(performance->GetDefaultAudioPath(&pathDefault), S_OK);
    struct SCase
    {
        const char* name;
        IDirectMusicAudioPath* path;
        DWORD stage;
        DWORD buffer;
        const IID* iid;
        bool found;
    };
    // The 3D path has one buffer, at index 0, and the stereo path has no 3D buffer at all. The
    // listener belongs to the primary stage and is found from either path, but a buffer interface
    // asked for at that stage is refused.
    const SCase cases[] = {
        {"3D buffer", path3D, DMUS_PATH_BUFFER, 0, &IID_IDirectSound3DBuffer, true},
        {"second buffer", path3D, DMUS_PATH_BUFFER, 1, &IID_IDirectSound3DBuffer, false},
        {"listener", path3D, DMUS_PATH_PRIMARY_BUFFER, 0, &IID_IDirectSound3DListener, true},
        {"buffer at the primary stage", path3D, DMUS_PATH_PRIMARY_BUFFER, 0,
         &IID_IDirectSound3DBuffer, false},
        {"3D buffer of the stereo path", pathDefault, DMUS_PATH_BUFFER, 0,
         &IID_IDirectSound3DBuffer, false},
        {"listener of the stereo path", pathDefault, DMUS_PATH_PRIMARY_BUFFER, 0,
         &IID_IDirectSound3DListener, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // As with the loader, a start value other than null shows that a refusal sets the pointer
        // to null.
        IUnknown* object = reinterpret_cast<IUnknown*>(1);
        HRESULT result =
            c.path->GetObjectInPath(0, c.stage, c.buffer, GUID_NULL, 0, *c.iid, (void**)&object);
        EXPECT_EQ(SUCCEEDED(result), c.found);
        EXPECT_EQ(object != nullptr, c.found);
        if (object)
            object->Release();
    }
    IUnknown* unknown = nullptr;
    // An interface id is passed where a class id belongs, so no class answers to it.
    EXPECT_EQ(CoCreateInstance(IID_IDirectMusicLoader8, NULL, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               (void**)&unknown),
              REGDB_E_CLASSNOTREG);
    // Both paths go before their performance is closed, and CoUninitialize comes last, once no
    // object is held.
    path3D->Release();
    pathDefault->Release();
    performance->CloseDown();
    performance->Release();
    CoUninitialize();
}
