// SoundSystemTest.cpp: CSoundSystem and CSound on the DirectMusic stand-in with no sound device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "audio/Sound.h"
#include "audio/SoundSystem.h"
#include "platform/seams/DirectMusicSeam.h"
#include "platform/seams/MessageBoxSeam.h"
#include "platform/com.h"
#include "platform/win32.h"
#include "tests/unit/DirectMusicWaveFile.h"
#include "tests/support/TempFolder.h"

// No sound device, as on the machines these tests run on: OpenAL reads this once, before its first
// use.
static const int noDevice = setenv("ALSOFT_DRIVERS", "none", 1);

// One message box as the hook saw it. The texts are copied into strings, so a test can compare
// them after the call that showed the box has returned.
struct SShownBox
{
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
// The hook is a plain function with no context argument, so what it records has to live at file
// scope. All tests in the file share the list, and SetUp empties it before each one.
static std::vector<SShownBox> shownBoxes;

// Stands in for the real box through PlatformSetMessageBoxHook. It returns IDOK at once, as if the
// user had pressed OK, so a failing step never waits for input.
static int RecordBox(HWND owner, const char* text, const char* caption, UINT type)
{
    // Building a std::string from a null pointer is undefined, so a null text or caption is stored
    // as an empty string.
    shownBoxes.push_back({owner, text ? text : "", caption ? caption : "", type});
    return IDOK;
}

// A temporary folder that becomes the current directory; the old one comes back afterwards.
class SoundSystemTest : public ::testing::Test
{
  protected:
    // Runs before each test body. The hook and the reset seam must be in place before a test calls
    // Initialize, because that call can already show boxes and meet forced failures.
    void SetUp() override
    {
        // setenv gives 0 on success. Without the variable the tests might open a real device, so
        // the test stops here.
        ASSERT_EQ(noDevice, 0);
        ASSERT_FALSE(temp.Path().empty());
        folder = temp.Path();
        CoInitialize(NULL);
        shownBoxes.clear();
        PlatformSetMessageBoxHook(RecordBox);
        DirectMusicSeamReset();
    }
    // Runs after the locals of the test body are destroyed, so a CSoundSystem on the test's stack
    // is gone before CoUninitialize balances the CoInitialize of SetUp.
    void TearDown() override
    {
        DirectMusicSeamReset();
        PlatformSetMessageBoxHook(nullptr);
        CoUninitialize();
    }
    // Writes a tone under the fixture's folder, not the current directory, so it still lands there
    // after a test has called chdir. The name may contain a subfolder, which must already exist. A
    // failed ASSERT_TRUE leaves only this helper; the calling test is marked failed but runs on.
    void WriteTone(const std::string& name)
    {
        ASSERT_TRUE(WriteFileBytes(folder + "/" + name, MakeToneWave(1, 22050, 16, 0.1)));
    }

    CTempFolder temp{"soundsystem", true};
    std::string folder;
};

TEST_F(SoundSystemTest, InitializeWithoutDeviceSetsEverythingUpSilently)
{
    CSoundSystem system;
    ASSERT_TRUE(system.Initialize(NULL));
    EXPECT_TRUE(shownBoxes.empty());
    EXPECT_NE(system.loader, nullptr);
    EXPECT_NE(system.performance, nullptr);
    EXPECT_NE(system.audioPath, nullptr);
    ASSERT_NE(system.listener, nullptr);
    // The size of the whole DS3DLISTENER: 4 bytes for dwSize, four vectors of 12 and three floats
    // of 4 give 64. DirectSound wants dwSize filled in before it reports the parameters.
    EXPECT_EQ(system.listenerParams.dwSize, 64u);
    // Starts away from the origin, so the zeros below show that GetPosition really wrote them.
    D3DVECTOR position = {1.0f, 1.0f, 1.0f};
    system.listener->GetPosition(&position);
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(position.z, 0.0f);
    // The rest of the listener keeps what DirectSound reported.
    EXPECT_EQ(system.listenerParams.flDistanceFactor, DS3D_DEFAULTDISTANCEFACTOR);
    EXPECT_EQ(system.listenerParams.vOrientFront.z, 1.0f);
}

// Fails one step of Initialize per round. Each row names the step, the message it must give and
// how many interfaces were obtained before it: when the audio path fails, held is 2, so loader and
// performance are set while audioPath and listener stay null.
TEST_F(SoundSystemTest, EachFailedStepShowsItsMessageAndKeepsWhatCameBefore)
{
    struct SCase
    {
        EDirectMusicStep step;
        const char* text;
        int held; // how many of loader, performance, audioPath, listener were obtained
    };
    const SCase cases[] = {
        {DMSTEP_CREATE_LOADER, "Unable to create the IDirectMusicLoader8 object!\nPress OK to exit",
         0},
        {DMSTEP_CREATE_PERFORMANCE,
         "Unable to create the IDirectMusicPerformance8 object!\nPress OK to exit", 1},
        {DMSTEP_CREATE_AUDIOPATH, "Unable to create standard 3D audiopath! Press OK to exit", 2},
        {DMSTEP_GET_LISTENER, "Unable to retrieve the listener! Press OK to exit", 3},
    };
    // An arbitrary non-null value that is only compared, to show that Initialize passes its window
    // on as the owner of the box.
    HWND window = reinterpret_cast<HWND>(0x1234);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        shownBoxes.clear();
        // Clears the step forced to fail in the round before; otherwise the loader failure of the
        // first row would also stop the later rows.
        DirectMusicSeamReset();
        DirectMusicSeamFail(c.step, true);
        CSoundSystem* system = new CSoundSystem();
        EXPECT_FALSE(system->Initialize(window));
        // Exactly one box means that Initialize gives up at the first failure and does not try the
        // later steps.
        ASSERT_EQ(shownBoxes.size(), 1u);
        EXPECT_EQ(shownBoxes[0].owner, window);
        EXPECT_EQ(shownBoxes[0].text, c.text);
        EXPECT_EQ(shownBoxes[0].caption, "ERROR!");
        EXPECT_EQ(shownBoxes[0].type, static_cast<UINT>(MB_OK));
        // The order must be the one in which Initialize obtains the interfaces, since held counts
        // from the front of this array.
        const void* fields[] = {system->loader, system->performance, system->audioPath,
                                system->listener};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(fields[i] != nullptr, i < c.held) << "field " << i;

        // Nothing that follows touches a missing interface; the segment-less sound is reported as
        // not loaded.
        WriteTone("ambient.wav");
        CSound* sound = system->CreateSound("ambient.wav", true);
        system->Play(sound, DMUS_SEG_REPEAT_INFINITE);
        system->StopAll();
        // The system goes first, so the sound has to survive the deletion of the system that made
        // it.
        delete system;
        delete sound;
    }
}

TEST_F(SoundSystemTest, MissingFileGivesMessageWithoutOwnerAndSoundWithoutSegment)
{
    CSoundSystem system;
    // Initialize gets a window here, so the null owner checked below shows that CreateSound does
    // not reuse it for its own message.
    ASSERT_TRUE(system.Initialize(reinterpret_cast<HWND>(0x1234)));
    CSound* sound = system.CreateSound("ambient.wav", false);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->segment, nullptr);
    EXPECT_EQ(sound->buffer3D, nullptr);
    EXPECT_FALSE(sound->is3D);
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].owner, nullptr);
    EXPECT_EQ(shownBoxes[0].text, "Audio file not found! Press OK to exit");
    EXPECT_EQ(shownBoxes[0].caption, "ERROR!");
    EXPECT_EQ(shownBoxes[0].type, static_cast<UINT>(MB_OK));
    system.Play(sound, DMUS_SEG_REPEAT_INFINITE);
    system.StopAll();
    delete sound;
}

// The file exists, so the failure comes from the loader alone, yet the user sees the same text as
// for a missing file.
TEST_F(SoundSystemTest, LoaderFailureGivesTheFileMessage)
{
    WriteTone("ambient.wav");
    CSoundSystem system;
    ASSERT_TRUE(system.Initialize(NULL));
    DirectMusicSeamFail(DMSTEP_LOAD_OBJECT, true);
    CSound* sound = system.CreateSound("ambient.wav", false);
    EXPECT_EQ(sound->segment, nullptr);
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].text, "Audio file not found! Press OK to exit");
    delete sound;
}

TEST_F(SoundSystemTest, SearchDirectoryIsTheCurrentDirectoryAtInitialize)
{
    WriteTone("ambient.wav");
    CSoundSystem system;
    ASSERT_TRUE(system.Initialize(NULL));
    std::string elsewhere = folder + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    // Moves away after Initialize; the tone left in the old directory must still be found.
    ASSERT_EQ(chdir(elsewhere.c_str()), 0);
    CSound* found = system.CreateSound("ambient.wav", false);
    EXPECT_NE(found->segment, nullptr);
    EXPECT_TRUE(shownBoxes.empty());

    // A file only in the new current directory is not found.
    WriteTone("elsewhere/only-here.wav");
    CSound* missing = system.CreateSound("only-here.wav", false);
    EXPECT_EQ(missing->segment, nullptr);
    // The sound that was found added no box, so the single one belongs to the missing file.
    EXPECT_EQ(shownBoxes.size(), 1u);
    system.StopAll();
    delete found;
    delete missing;
}

// Both sounds get the same buffer pointer from the one audio path, so a change made through one
// sound's buffer also applies to the other.
TEST_F(SoundSystemTest, ThreeDSoundsShareTheHeadRelativeBufferOfThePath)
{
    WriteTone("tone.wav");
    CSoundSystem system;
    ASSERT_TRUE(system.Initialize(NULL));
    CSound* first = system.CreateSound("tone.wav", true);
    CSound* second = system.CreateSound("tone.wav", true);
    EXPECT_TRUE(shownBoxes.empty());
    ASSERT_NE(first->buffer3D, nullptr);
    EXPECT_TRUE(first->is3D);
    EXPECT_EQ(first->buffer3D, second->buffer3D);
    // Starts with a different mode, so the check fails if GetMode writes nothing.
    DWORD mode = DS3DMODE_NORMAL;
    first->buffer3D->GetMode(&mode);
    EXPECT_EQ(mode, static_cast<DWORD>(DS3DMODE_HEADRELATIVE));
    system.Play(first, 0);
    system.StopAll();
    // The world's order: the sound system goes before the sounds.
    delete first;
    delete second;
}

// Losing the buffer does not undo the load: the segment stays and is3D remains true, so Play must
// cope with a 3D sound whose buffer3D is null.
TEST_F(SoundSystemTest, MissingThreeDBufferGivesMessageAndSoundWithoutBuffer)
{
    WriteTone("tone.wav");
    CSoundSystem system;
    ASSERT_TRUE(system.Initialize(NULL));
    DirectMusicSeamFail(DMSTEP_GET_BUFFER, true);
    CSound* sound = system.CreateSound("tone.wav", true);
    EXPECT_NE(sound->segment, nullptr);
    EXPECT_EQ(sound->buffer3D, nullptr);
    EXPECT_TRUE(sound->is3D);
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].owner, nullptr);
    EXPECT_EQ(shownBoxes[0].text, "Unable to retrieve 3D buffer from audiopath! Press OK to exit");
    EXPECT_EQ(shownBoxes[0].caption, "ERROR!");
    system.Play(sound, DMUS_SEG_REPEAT_INFINITE);
    system.StopAll();
    delete sound;
}

// Records what the sound system asks of a segment.
class CSpySegment : public IDirectMusicSegment8
{
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Only counts. The spies live on the test's stack, so reaching zero must not delete them as a
    // usual COM object would.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE SetRepeats(DWORD count) override
    {
        repeats = count;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRepeats(DWORD* count) override
    {
        *count = repeats;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Download(IUnknown* target) override
    {
        downloadedTo.push_back(target);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unload(IUnknown*) override { return S_OK; }

    ULONG refs = 1;
    DWORD repeats = 0;
    std::vector<IUnknown*> downloadedTo;
};

// Records what the sound system asks of a performance.
class CSpyPerformance : public IDirectMusicPerformance8
{
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state,
                                   MUSIC_TIME time, DWORD flags) override
    {
        // Null and zero arguments ask DirectMusic to stop everything. Any other argument is
        // recorded under a different name, so the comparison with "Stop" fails.
        calls.push_back(segment || state || time || flags ? "Stop(args)" : "Stop");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CloseDown() override
    {
        calls.push_back("CloseDown");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE InitAudio(IDirectMusic**, IDirectSound**, HWND, DWORD, DWORD, DWORD,
                                        DMUS_AUDIOPARAMS*) override
    {
        return S_OK;
    }
    // Keeps the arguments of the latest call only, while calls keeps the order of the recorded
    // calls.
    HRESULT STDMETHODCALLTYPE PlaySegmentEx(IUnknown* source, WCHAR*, IUnknown*, DWORD flags,
                                            LONGLONG start, IDirectMusicSegmentState**, IUnknown*,
                                            IUnknown* path) override
    {
        calls.push_back("PlaySegmentEx");
        played = source;
        playFlags = flags;
        startTime = start;
        playPath = path;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateStandardAudioPath(DWORD, DWORD, BOOL,
                                                      IDirectMusicAudioPath**) override
    {
        // The tests put the spy in after Initialize has made the real audio path, so this one has
        // none to offer.
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetDefaultAudioPath(IDirectMusicAudioPath**) override
    {
        return E_FAIL;
    }

    ULONG refs = 1;
    std::vector<std::string> calls;
    IUnknown* played = nullptr;
    DWORD playFlags = 0;
    // Starts at -1, and playPath at a non-null dummy, because 0 and null are values the test
    // expects; if no play call came, the checks would fail.
    LONGLONG startTime = -1;
    IUnknown* playPath = reinterpret_cast<IUnknown*>(1);
};

TEST_F(SoundSystemTest, PlayUsesTheDefaultPathForPlainSoundsAndTheThreeDPathForThreeDSounds)
{
    CSoundSystem system;
    ASSERT_TRUE(system.Initialize(NULL));
    CSpyPerformance spy;
    // Gives up the system's reference to the real performance before the spy overwrites the
    // pointer.
    system.performance->Release();
    system.performance = &spy;
    IUnknown* path3D = system.audioPath;
    struct SCase
    {
        bool is3D;
        DWORD repeats;
        IUnknown* downloadTarget;
        IUnknown* playPath;
    };
    // The plain sound is downloaded to the performance itself and played with a null path, which
    // means the default one. The 3D sound is downloaded to the system's audio path and played on
    // it, with 3 repeats.
    const SCase cases[] = {
        {false, DMUS_SEG_REPEAT_INFINITE, &spy, nullptr},
        {true, 3, path3D, path3D},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.is3D ? "3D" : "plain");
        CSpySegment segment;
        CSound sound;
        sound.segment = &segment;
        sound.is3D = c.is3D;
        system.Play(&sound, c.repeats);
        // The sound only borrows the spy segment, so the pointer is cleared before the sound's
        // destructor runs.
        sound.segment = nullptr;
        EXPECT_EQ(segment.repeats, c.repeats);
        ASSERT_EQ(segment.downloadedTo.size(), 1u);
        EXPECT_EQ(segment.downloadedTo[0], c.downloadTarget);
        EXPECT_EQ(spy.played, static_cast<IUnknown*>(&segment));
        EXPECT_EQ(spy.playFlags, static_cast<DWORD>(DMUS_SEGF_DEFAULT));
        EXPECT_EQ(spy.startTime, 0);
        EXPECT_EQ(spy.playPath, c.playPath);
    }
    // Drops the two PlaySegmentEx entries of the loop, so the list below holds only what StopAll
    // does, in order: Stop first, then CloseDown.
    spy.calls.clear();
    system.StopAll();
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"Stop", "CloseDown"}));
    // The spy is declared after the system and so destroyed before it. Without this line the
    // system's destructor would find a dangling pointer.
    system.performance = nullptr;
}

TEST_F(SoundSystemTest, StopAllWithNothingPlayingClosesThePerformanceDown)
{
    CSoundSystem system;
    ASSERT_TRUE(system.Initialize(NULL));
    system.StopAll();
    // A closed-down performance makes no more audio paths.
    IDirectMusicAudioPath* path = nullptr;
    // With no sound ever played, the refused path is the visible sign that StopAll still closed
    // the performance down.
    EXPECT_TRUE(FAILED(
        system.performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_3D, 64, TRUE, &path)));
    EXPECT_EQ(path, nullptr);
}

TEST_F(SoundSystemTest, PlayOfASoundWithoutSegmentOrOfNoSoundDoesNothing)
{
    CSoundSystem system;
    ASSERT_TRUE(system.Initialize(NULL));
    // Play returns nothing to check, so the spy shows that no call reached the performance for a
    // plain sound, a 3D sound or a null pointer.
    CSpyPerformance spy;
    system.performance->Release();
    system.performance = &spy;
    CSound plain, threeD;
    threeD.is3D = true;
    system.Play(&plain, DMUS_SEG_REPEAT_INFINITE);
    system.Play(&threeD, 0);
    system.Play(nullptr, 0);
    EXPECT_EQ(spy.calls, std::vector<std::string>{});
    EXPECT_EQ(spy.played, nullptr);
    EXPECT_TRUE(shownBoxes.empty());
    // As in the other spy test, the system outlives the spy and must not keep its address.
    system.performance = nullptr;
}
