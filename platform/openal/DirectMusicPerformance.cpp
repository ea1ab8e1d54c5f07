// DirectMusicPerformance.cpp: the performance: opens the output, makes audio paths and plays
// segments on them.
#include "platform/openal/DirectMusicPerformance.h"

#include "platform/openal/DirectMusicAudioPath.h"
#include "platform/openal/DirectMusicObjects.h"
#include "platform/openal/DirectMusicOutput.h"
#include "platform/openal/DirectMusicSegment.h"
#include "platform/seams/DirectMusicSeam.h"

// Zero is not among the accepted types: InitAudio tests for it first and takes it as "no default
// path", while CreateStandardAudioPath refuses it with E_INVALIDARG.
static bool StandardPathType(DWORD type)
{
    return type == DMUS_APATH_SHARED_STEREOPLUSREVERB || type == DMUS_APATH_DYNAMIC_3D ||
           type == DMUS_APATH_DYNAMIC_MONO || type == DMUS_APATH_DYNAMIC_STEREO;
}

CDirectMusicPerformance::CDirectMusicPerformance()
    : output(nullptr), defaultPath(nullptr), closedDown(false)
{
}

CDirectMusicPerformance::~CDirectMusicPerformance()
{
    // After CloseDown both pointers are null and nothing is left to do here. Without it, the
    // output closes only when its last holder lets go, which may be a segment that still has a
    // buffer on it.
    if (defaultPath)
        defaultPath->Release();
    if (output)
        output->Release();
}

HRESULT STDMETHODCALLTYPE CDirectMusicPerformance::QueryInterface(REFIID iid, void** object)
{
    return QueryOneInterface(this, IID_IDirectMusicPerformance8, iid, object);
}

ULONG STDMETHODCALLTYPE CDirectMusicPerformance::AddRef()
{
    return AddReference();
}

ULONG STDMETHODCALLTYPE CDirectMusicPerformance::Release()
{
    return ReleaseReference();
}

// True from a successful InitAudio until CloseDown.
bool CDirectMusicPerformance::Playable() const
{
    return output && !closedDown;
}

// Segment states are not kept, so a stop always stops everything the performance plays.
HRESULT STDMETHODCALLTYPE CDirectMusicPerformance::Stop(IDirectMusicSegment*,
                                                        IDirectMusicSegmentState*, MUSIC_TIME,
                                                        DWORD)
{
    // Stopping with no output counts as success, unlike playing, which reports DMUS_E_NOT_INIT.
    if (!Playable())
        return S_OK;
    output->StopAll();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDirectMusicPerformance::CloseDown()
{
    if (defaultPath)
        defaultPath->Release();
    defaultPath = nullptr;
    if (output)
    {
        // Release alone would not silence the output while downloaded segments hold references to
        // it, so it is closed explicitly first. Those segments can still release it later, since
        // deleting a buffer after Close does nothing.
        output->Close();
        output->Release();
    }
    output = nullptr;
    // A null output also describes a performance not yet initialised; this flag lets InitAudio
    // tell the two apart and refuse to reopen. A second CloseDown finds both pointers null and
    // succeeds again.
    closedDown = true;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDirectMusicPerformance::InitAudio(IDirectMusic** directMusic,
                                                             IDirectSound** directSound, HWND,
                                                             DWORD defaultPathType, DWORD, DWORD,
                                                             DMUS_AUDIOPARAMS*)
{
    if (closedDown)
        return DMUS_E_NOT_INIT;
    if (output)
        return DMUS_E_ALREADY_INITED;
    // The checks come before anything is created, so a refused call leaves the performance as it
    // was and InitAudio can be tried again.
    if (defaultPathType != 0 && !StandardPathType(defaultPathType))
        return E_INVALIDARG;
    // There are no separate DirectMusic and DirectSound objects to hand out.
    if (directMusic)
        *directMusic = nullptr;
    if (directSound)
        *directSound = nullptr;
    // Succeeds even when no device opens: the output is then silent, and the performance still
    // counts as playable.
    output = new CDirectMusicOutput();
    if (defaultPathType != 0)
        defaultPath = new CDirectMusicAudioPath(output, defaultPathType, TRUE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDirectMusicPerformance::PlaySegmentEx(
    IUnknown* source, WCHAR*, IUnknown*, DWORD, LONGLONG, IDirectMusicSegmentState** segmentState,
    IUnknown*, IUnknown* audioPath)
{
    // No state object is ever made, so the caller gets null even when the segment plays.
    if (segmentState)
        *segmentState = nullptr;
    if (!source)
        return E_POINTER;
    if (!Playable())
        return DMUS_E_NOT_INIT;
    CDirectMusicSegment* segment = dynamic_cast<CDirectMusicSegment*>(source);
    if (!segment)
        return E_INVALIDARG;
    // The default path stands in only when the caller passes none. A path of a foreign class
    // becomes null here and is refused below, not replaced by the default.
    CDirectMusicAudioPath* path =
        audioPath ? dynamic_cast<CDirectMusicAudioPath*>(audioPath) : defaultPath;
    if (!path)
        return audioPath ? E_INVALIDARG : DMUS_E_NOT_INIT;
    // A path made by another performance plays into that one's output, so it is refused here.
    if (path->Output() != output)
        return E_INVALIDARG;
    path->Play(segment);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDirectMusicPerformance::CreateStandardAudioPath(
    DWORD type, DWORD, BOOL activate, IDirectMusicAudioPath** audioPath)
{
    if (!audioPath)
        return E_POINTER;
    *audioPath = nullptr;
    if (DirectMusicStepFails(DMSTEP_CREATE_AUDIOPATH))
        return E_FAIL;
    if (!Playable())
        return DMUS_E_NOT_INIT;
    if (!StandardPathType(type))
        return E_INVALIDARG;
    *audioPath = new CDirectMusicAudioPath(output, type, activate);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE
CDirectMusicPerformance::GetDefaultAudioPath(IDirectMusicAudioPath** audioPath)
{
    if (!audioPath)
        return E_POINTER;
    *audioPath = nullptr;
    if (!Playable() || !defaultPath)
        return DMUS_E_NOT_INIT;
    // This reference belongs to the caller; the performance keeps its own until CloseDown or
    // destruction.
    defaultPath->AddRef();
    *audioPath = defaultPath;
    return S_OK;
}

CDirectMusicOutput* CDirectMusicPerformance::Output() const
{
    return output;
}

HRESULT CreateDirectMusicPerformance(REFIID iid, void** object)
{
    CDirectMusicPerformance* performance = new CDirectMusicPerformance();
    // On success the caller holds a second reference, so the Release below drops only the one from
    // construction. On failure that was the last, and the Release deletes the object.
    HRESULT result = performance->QueryInterface(iid, object);
    performance->Release();
    return result;
}
