// SoundSystem.h: the DirectMusic objects that load and play the system's sounds, with a 3D path and
// listener.
#pragma once

#include "platform/dmusici.h"
#include "platform/wintypes.h"

class CSound;

class CSoundSystem
{
  public:
    // Holds no interface yet.
    CSoundSystem();
    // Releases the audio path, the performance, the loader and the listener, in that order, each
    // when held.
    ~CSoundSystem();
    CSoundSystem(const CSoundSystem&) = delete;
    CSoundSystem& operator=(const CSoundSystem&) = delete;

    // Creates the loader, the performance with its default path, the 3D path and its listener at
    // the origin, and sets the search directory to the current directory. On the first failure
    // shows its message (owner window) and returns false, keeping what it obtained.
    bool Initialize(HWND window);
    // A new sound owned by the caller; its segment is null when the file did not load, its buffer
    // null when is3D and the 3D buffer could not be fetched.
    CSound* CreateSound(const char* fileName, bool is3D);
    // Loads a wave file through the loader; null (after a message without owner) when it cannot be
    // loaded.
    IDirectMusicSegment8* LoadSegment(const char* fileName);
    // The 3D path's buffer in head-relative mode; null (after a message without owner) when there
    // is none.
    IDirectSound3DBuffer* Create3DBuffer();
    // Plays the sound with repeats extra plays (DMUS_SEG_REPEAT_INFINITE: until StopAll); a 3D
    // sound on the 3D path, any other on the default path. Does nothing for a null sound or one
    // without a segment.
    void Play(CSound* sound, DWORD repeats);
    // Stops every sound at once and closes the performance down; nothing without a performance.
    void StopAll();

    // The DirectMusic objects, each one owned reference or null.
    IDirectMusicLoader8* loader;
    IDirectMusicPerformance8* performance;
    IDirectMusicAudioPath8* audioPath; // the dynamic 3D path
    IDirectSound3DListener* listener;  // the 3D path's listener
    DS3DLISTENER listenerParams;       // the listener parameters last sent
};
