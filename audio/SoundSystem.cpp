// SoundSystem.cpp: placeholder: the set-up fails until the DirectMusic calls are in.
#include "audio/SoundSystem.h"

#include "audio/Sound.h"

CSoundSystem::CSoundSystem() : loader(nullptr), performance(nullptr), audioPath(nullptr), listener(nullptr), listenerParams() {}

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

bool CSoundSystem::Initialize(HWND)
{
    return false;
}

CSound* CSoundSystem::CreateSound(const char*, bool is3D)
{
    CSound* sound = new CSound();
    sound->is3D = is3D;
    return sound;
}

IDirectMusicSegment8* CSoundSystem::LoadSegment(const char*)
{
    return nullptr;
}

IDirectSound3DBuffer* CSoundSystem::Create3DBuffer()
{
    return nullptr;
}

void CSoundSystem::Play(CSound*, DWORD) {}

void CSoundSystem::StopAll() {}
