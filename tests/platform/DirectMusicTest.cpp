// DirectMusicTest.cpp: what the DirectMusic stand-in really plays, captured with OpenAL Soft's wave
// writer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/com.h"
#include "platform/dmusici.h"
#include "tests/platform/TestWindow.h"
#include "tests/unit/DirectMusicWaveFile.h"
#include "tests/support/TempFolder.h"

// The captured output: interleaved stereo samples.
struct SCapture
{
    // Stays 0 when Finish could not read the file, so check it before dividing by it.
    int rate = 0;
    // Frame f has its left sample at 2 * f and its right one at 2 * f + 1.
    std::vector<int16_t> samples;

    size_t Frames() const { return samples.size() / 2; }
    // Root mean square of one channel (0 left, 1 right) over frames [first, first + count), in
    // full-scale units.
    double Rms(int channel, size_t first, size_t count) const
    {
        double sum = 0.0;
        size_t n = 0;
        // Stops at the end of the capture, and n counts the frames really summed, so a range
        // running past the end is averaged over what exists.
        for (size_t f = first; f < first + count && f < Frames(); ++f, ++n)
        {
            double v = samples[2 * f + channel] / 32768.0;
            sum += v * v;
        }
        // A range with no frames in it gives 0.0 instead of a division by zero, and so reads as
        // silence.
        return n ? std::sqrt(sum / n) : 0.0;
    }
    // The first and one past the last frame in which either channel is above the threshold; 0, 0 if
    // none.
    void Sounding(double threshold, size_t* first, size_t* end) const
    {
        *first = *end = 0;
        // A flag is needed because 0 is also a valid first frame. Quiet stretches between the
        // first and last loud frames stay inside the range.
        bool seen = false;
        for (size_t f = 0; f < Frames(); ++f)
            if (std::abs(samples[2 * f] / 32768.0) > threshold ||
                std::abs(samples[2 * f + 1] / 32768.0) > threshold)
            {
                if (!seen)
                    *first = f;
                seen = true;
                *end = f + 1;
            }
    }
};

// Every test gets its own output file through a configuration file that OpenAL reads before its
// first device.
class DirectMusicCaptureTest : public ::testing::Test
{
  protected:
    // Runs once, before any test opens a device. The settings fix the capture to 16-bit stereo,
    // which Finish checks, and switch off HRTF, which would alter what each channel receives.
    static void SetUpTestSuite()
    {
        temp = new CTempFolder("dmcapture");
        ASSERT_FALSE(temp->Path().empty());
        folder = temp->Path();
        std::string conf = folder + "/alsoft.conf";
        std::string text =
            "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
            "hrtf = false\n[wave]\nfile = " +
            folder + "/out.wav\n";
        ASSERT_TRUE(WriteFileBytes(conf, std::vector<uint8_t>(text.begin(), text.end())));
        // Has to be set before OpenAL Soft starts up, since it reads its configuration then.
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        // Keep a stray ~/.alsoftrc and a driver override out of the capture.
        setenv("HOME", folder.c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
        // At 22050 Hz the 0.1 s tone is 2205 frames long and the 0.2 s tone 4410.
        ASSERT_TRUE(WriteFileBytes(folder + "/tone-mono.wav", MakeToneWave(1, 22050, 16, 0.1)));
        ASSERT_TRUE(WriteFileBytes(folder + "/tone-200ms.wav", MakeToneWave(1, 22050, 16, 0.2)));
    }
    static void TearDownTestSuite()
    {
        delete temp;
        temp = nullptr;
    }

    void SetUp() override
    {
        CoInitialize(NULL);
        ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, NULL, CLSCTX_INPROC_SERVER,
                                   IID_IDirectMusicLoader8, (void**)&loader),
                  S_OK);
        ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, NULL, CLSCTX_INPROC_SERVER,
                                   IID_IDirectMusicPerformance8, (void**)&performance),
                  S_OK);
        std::vector<WCHAR> wide(folder.begin(), folder.end());
        wide.push_back(0);
        loader->SetSearchDirectory(GUID_DirectMusicAllTypes, wide.data(), FALSE);
        ASSERT_EQ(performance->InitAudio(NULL, NULL, NULL, DMUS_APATH_SHARED_STEREOPLUSREVERB, 64,
                                         DMUS_AUDIOF_ALL, NULL),
                  S_OK);
    }
    void TearDown() override
    {
        if (segment)
            segment->Release();
        if (performance)
            performance->Release();
        if (loader)
            loader->Release();
        CoUninitialize();
    }
    void Load(const char* name)
    {
        std::vector<WCHAR> wide(name, name + std::char_traits<char>::length(name) + 1);
        ASSERT_EQ(loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8,
                                             wide.data(), (void**)&segment),
                  S_OK);
    }
    // Waits until the wave writer, which writes in real time from the moment the performance is up,
    // has captured `seconds` of sound (its header is worth well under a millisecond); false when it
    // has not after ten times as long and five seconds more.
    bool CaptureUntil(double seconds)
    {
        const std::string file = folder + "/out.wav";
        const double bytesPerSecond = 44100.0 * 2 * 2;
        return PumpUntil(
            [&]
            {
                struct stat status;
                return stat(file.c_str(), &status) == 0 &&
                       status.st_size / bytesPerSecond >= seconds;
            },
            10 * seconds + 5);
    }
    // Closes the performance down, which finishes the file, and reads what was written.
    SCapture Finish()
    {
        performance->CloseDown();
        SCapture capture;
        SDL_AudioSpec spec;
        Uint8* bytes = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV((folder + "/out.wav").c_str(), &spec, &bytes, &length))
        {
            ADD_FAILURE() << "no capture: " << SDL_GetError();
            return capture;
        }
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        EXPECT_EQ(spec.channels, 2);
        capture.rate = spec.freq;
        capture.samples.assign(reinterpret_cast<int16_t*>(bytes),
                               reinterpret_cast<int16_t*>(bytes) + length / 2);
        SDL_FreeWAV(bytes);
        return capture;
    }

    // Static because the folder and its configuration serve the whole suite, while the COM
    // pointers below are made anew for each test.
    static CTempFolder* temp;
    static std::string folder;
    IDirectMusicLoader8* loader = nullptr;
    IDirectMusicPerformance8* performance = nullptr;
    IDirectMusicSegment8* segment = nullptr;
};
CTempFolder* DirectMusicCaptureTest::temp = nullptr;
std::string DirectMusicCaptureTest::folder;

// A steady tone at half scale has an RMS near 0.35; a tenth of that is clearly sounding.
static const double soundingRms = 0.03;
// About 66 steps of the 16-bit range of 32768, which leaves room for faint residue without passing
// a tone.
static const double silentRms = 0.002;

TEST_F(DirectMusicCaptureTest, LoopingSegmentSoundsUntilStopped)
{
    Load("tone-mono.wav");
    segment->SetRepeats(DMUS_SEG_REPEAT_INFINITE);
    segment->Download(performance);
    ASSERT_EQ(
        performance->PlaySegmentEx(segment, NULL, NULL, DMUS_SEGF_DEFAULT, 0, NULL, NULL, NULL),
        S_OK);
    ASSERT_TRUE(CaptureUntil(1.5));
    performance->Stop(NULL, NULL, 0, 0);
    ASSERT_TRUE(CaptureUntil(2.0));
    SCapture capture = Finish();
    ASSERT_GT(capture.rate, 0);
    size_t first = 0, end = 0;
    capture.Sounding(0.01, &first, &end);
    size_t quarter = static_cast<size_t>(capture.rate) / 4;
    // The 0.1 s segment keeps sounding in every quarter second for well over a second.
    for (size_t q = 0; q < 5; ++q)
    {
        SCOPED_TRACE(q);
        EXPECT_GT(capture.Rms(0, first + q * quarter, quarter), soundingRms);
        EXPECT_GT(capture.Rms(1, first + q * quarter, quarter), soundingRms);
    }
    // Stop silences it: the last quarter second is quiet.
    ASSERT_GT(capture.Frames(), quarter);
    EXPECT_LT(capture.Rms(0, capture.Frames() - quarter, quarter), silentRms);
    EXPECT_LT(capture.Rms(1, capture.Frames() - quarter, quarter), silentRms);
}

TEST_F(DirectMusicCaptureTest, HeadRelativeSourceOnTheRightSoundsInTheRightChannelOnly)
{
    IDirectMusicAudioPath* path = nullptr;
    ASSERT_EQ(performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_3D, 64, TRUE, &path), S_OK);
    IDirectSound3DBuffer* buffer = nullptr;
    ASSERT_EQ(path->GetObjectInPath(0, DMUS_PATH_BUFFER, 0, GUID_NULL, 0, IID_IDirectSound3DBuffer,
                                    (void**)&buffer),
              S_OK);
    DS3DBUFFER parameters;
    parameters.dwSize = 64;
    ASSERT_EQ(buffer->GetAllParameters(&parameters), S_OK);
    parameters.dwMode = DS3DMODE_HEADRELATIVE;
    parameters.vPosition = {2.0f, 0.0f, 0.0f};
    ASSERT_EQ(buffer->SetAllParameters(&parameters, DS3D_IMMEDIATE), S_OK);
    Load("tone-mono.wav");
    segment->SetRepeats(DMUS_SEG_REPEAT_INFINITE);
    segment->Download(path);
    ASSERT_EQ(
        performance->PlaySegmentEx(segment, NULL, NULL, DMUS_SEGF_DEFAULT, 0, NULL, NULL, path),
        S_OK);
    ASSERT_TRUE(CaptureUntil(1.0));
    performance->Stop(NULL, NULL, 0, 0);
    SCapture capture = Finish();
    buffer->Release();
    path->Release();
    size_t first = 0, end = 0;
    capture.Sounding(0.01, &first, &end);
    ASSERT_GT(end, first + static_cast<size_t>(capture.rate) / 2);
    size_t span = end - first;
    double left = capture.Rms(0, first, span);
    double right = capture.Rms(1, first, span);
    EXPECT_GT(right, soundingRms);
    EXPECT_LT(left, right / 20.0) << "left " << left << " right " << right;
}

TEST_F(DirectMusicCaptureTest, FiniteRepeatCountPlaysTheSegmentThatManyExtraTimes)
{
    Load("tone-200ms.wav");
    segment->SetRepeats(2);
    segment->Download(performance);
    ASSERT_EQ(
        performance->PlaySegmentEx(segment, NULL, NULL, DMUS_SEGF_DEFAULT, 0, NULL, NULL, NULL),
        S_OK);
    ASSERT_TRUE(CaptureUntil(1.2));
    SCapture capture = Finish();
    size_t first = 0, end = 0;
    capture.Sounding(0.01, &first, &end);
    double seconds = static_cast<double>(end - first) / capture.rate;
    EXPECT_NEAR(seconds, 0.6, 0.02);
}
