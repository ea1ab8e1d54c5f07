// SoundSystem.cpp: setting up DirectMusic with a 3D path, loading wave segments and playing them.
#include "audio/SoundSystem.h"

#include "audio/Sound.h"
#include "platform/com.h"
#include "platform/win32.h"

// Sets up DirectMusic with one shared 3D audio path and its listener, then turns wave files into
// CSound objects and plays them. Initialize has to succeed before sounds can be loaded and heard;
// when it stops early, the pointers it did not reach stay null, and loading and playing test for
// that. 3D sounds go through the shared path, others through the performance's default path.
// StopAll also closes the performance, so it belongs at the end of use.
static const char* const errorCaption = "ERROR!";

CSoundSystem::CSoundSystem()
    : loader(nullptr), performance(nullptr), audioPath(nullptr), listener(nullptr), listenerParams()
{
}

// Each pointer is tested because Initialize may have stopped partway.
CSoundSystem::~CSoundSystem()
{
    if (audioPath)
        audioPath->Release();
    if (performance)
        performance->Release();
    if (loader)
        loader->Release();
    if (listener)
        listener->Release();
}

// Each step needs the one before: the performance must have its audio set up before it can create
// a path, and the listener is fetched from that path. On failure the user is told, and what was
// already created stays for the destructor to release.
bool CSoundSystem::Initialize(HWND window)
{
    if (FAILED(CoCreateInstance(CLSID_DirectMusicLoader, NULL,
                                CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                                IID_IDirectMusicLoader8, (void**)&loader)))
    {
        MessageBoxA(window, "Unable to create the IDirectMusicLoader8 object!\nPress OK to exit",
                    errorCaption, MB_OK);
        return false;
    }
    if (FAILED(CoCreateInstance(CLSID_DirectMusicPerformance, NULL,
                                CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                                IID_IDirectMusicPerformance8, (void**)&performance)))
    {
        MessageBoxA(window,
                    "Unable to create the IDirectMusicPerformance8 object!\nPress OK to exit",
                    errorCaption, MB_OK);
        return false;
    }
    // The two null arguments let the performance create its own DirectMusic and DirectSound
    // objects. The stereo path named here becomes the default one, which non-3D sounds use.
    performance->InitAudio(NULL, NULL, window, DMUS_APATH_SHARED_STEREOPLUSREVERB, 64,
                           DMUS_AUDIOF_ALL, NULL);
    // TRUE activates the path at once, so it is ready to play on.
    if (FAILED(performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_3D, 64, TRUE, &audioPath)))
    {
        MessageBoxA(window, "Unable to create standard 3D audiopath! Press OK to exit",
                    errorCaption, MB_OK);
        return false;
    }
    // The listener belongs to the primary buffer, not to a single sound's buffer, hence this stage
    // of the path.
    if (FAILED(audioPath->GetObjectInPath(0, DMUS_PATH_PRIMARY_BUFFER, 0, GUID_NULL, 0,
                                          IID_IDirectSound3DListener, (void**)&listener)))
    {
        MessageBoxA(window, "Unable to retrieve the listener! Press OK to exit", errorCaption,
                    MB_OK);
        return false;
    }
    // The listener stays at the origin; everything else keeps what DirectSound reports.
    listenerParams.dwSize = 64;
    // DirectSound requires dwSize to be filled in before the call. Reading all parameters first
    // means that writing them back changes the position only.
    listener->GetAllParameters(&listenerParams);
    listenerParams.vPosition.x = 0.0f;
    listenerParams.vPosition.y = 0.0f;
    listenerParams.vPosition.z = 0.0f;
    listener->SetAllParameters(&listenerParams, DS3D_IMMEDIATE);

    // Wave files are found relative to the directory current now, not whenever they are loaded.
    char directory[MAX_PATH] = ""; // stays empty if the directory cannot be read
    WCHAR wideDirectory[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, directory);
    // The loader takes wide strings; the length of -1 converts up to and including the terminating
    // zero.
    MultiByteToWideChar(CP_ACP, 0, directory, -1, wideDirectory, MAX_PATH);
    loader->SetSearchDirectory(GUID_DirectMusicAllTypes, wideDirectory, FALSE);
    return true;
}

// Returns a new object even when loading fails: the failure shows as a null segment, which Play
// ignores, or a null buffer3D. The caller receives the object and must delete it.
CSound* CSoundSystem::CreateSound(const char* fileName, bool is3D)
{
    CSound* sound = new CSound();
    sound->segment = LoadSegment(fileName);
    if (is3D)
    {
        sound->buffer3D = Create3DBuffer();
        sound->is3D = true;
    }
    else
    {
        sound->buffer3D = nullptr;
        sound->is3D = false;
    }
    return sound;
}

// The reference gained from the loader passes to the caller; CreateSound stores it in the CSound,
// whose destructor releases it.
IDirectMusicSegment8* CSoundSystem::LoadSegment(const char* fileName)
{
    IDirectMusicSegment8* segment = nullptr;
    WCHAR wideName[MAX_PATH];
    // Without a loader (a failed set-up) the load fails as a missing file does.
    bool loaded = false;
    if (loader && fileName)
    {
        MultiByteToWideChar(CP_ACP, 0, fileName, -1, wideName, MAX_PATH);
        loaded = SUCCEEDED(loader->LoadObjectFromFile(
            CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, wideName, (void**)&segment));
    }
    if (!loaded)
    {
        MessageBoxA(NULL, "Audio file not found! Press OK to exit", errorCaption, MB_OK);
        return nullptr;
    }
    return segment;
}

IDirectSound3DBuffer* CSoundSystem::Create3DBuffer()
{
    IDirectSound3DBuffer* buffer = nullptr;
    // Each call asks for the same buffer of the one shared path, so settings made through it are
    // not private to one sound.
    if (!audioPath || FAILED(audioPath->GetObjectInPath(0, DMUS_PATH_BUFFER, 0, GUID_NULL, 0,
                                                        IID_IDirectSound3DBuffer, (void**)&buffer)))
    {
        MessageBoxA(NULL, "Unable to retrieve 3D buffer from audiopath! Press OK to exit",
                    errorCaption, MB_OK);
        return nullptr;
    }
    DS3DBUFFER parameters;
    parameters.dwSize = 64;
    buffer->GetAllParameters(&parameters);
    // In this mode the buffer's position is taken relative to the listener, so it moves along with
    // it.
    parameters.dwMode = DS3DMODE_HEADRELATIVE;
    buffer->SetAllParameters(&parameters, DS3D_IMMEDIATE);
    return buffer;
}

void CSoundSystem::Play(CSound* sound, DWORD repeats)
{
    if (!sound || !sound->segment)
        return;
    // Repeats are counted after the first playing: 0 plays the segment once, 2 plays it three
    // times.
    sound->segment->SetRepeats(repeats);
    if (!performance)
        return;
    if (sound->is3D)
    {
        // Without a 3D path there is nothing to play the 3D sound on.
        if (!audioPath)
            return;
        // The segment's data must be downloaded to the path it will play on before playing starts.
        sound->segment->Download(audioPath);
        performance->PlaySegmentEx(sound->segment, NULL, NULL, DMUS_SEGF_DEFAULT, 0, NULL, NULL,
                                   audioPath);
    }
    else
    {
        // Downloading to the performance serves its default path, which the null path in the next
        // call selects.
        sound->segment->Download(performance);
        performance->PlaySegmentEx(sound->segment, NULL, NULL, DMUS_SEGF_DEFAULT, 0, NULL, NULL,
                                   NULL);
    }
}

void CSoundSystem::StopAll()
{
    if (!performance)
        return;
    // A null segment stops everything that is playing, at once.
    performance->Stop(NULL, NULL, 0, 0);
    // DirectMusic wants CloseDown before the performance's last release. Afterwards nothing can be
    // played until the audio is initialised again.
    performance->CloseDown();
}
