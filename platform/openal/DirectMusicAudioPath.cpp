// DirectMusicAudioPath.cpp: audio paths: what they play on and the objects GetObjectInPath hands
// out.
#include "platform/openal/DirectMusicAudioPath.h"

#include "platform/openal/DirectMusic3DBuffer.h"
#include "platform/openal/DirectMusicObjects.h"
#include "platform/openal/DirectMusicOutput.h"
#include "platform/openal/DirectMusicSegment.h"
#include "platform/seams/DirectMusicSeam.h"

// The 3D buffer takes its own reference on the output, besides the one the path takes here. With
// any type other than DMUS_APATH_DYNAMIC_3D, buffer3D stays null, and that null is what Play,
// Activate and GetObjectInPath test.
CDirectMusicAudioPath::CDirectMusicAudioPath(CDirectMusicOutput* out, DWORD type, BOOL activate)
    : output(out), buffer3D(nullptr), active(activate != FALSE)
{
    output->AddRef();
    if (type == DMUS_APATH_DYNAMIC_3D)
        buffer3D = new CDirectMusic3DBuffer(output);
}

CDirectMusicAudioPath::~CDirectMusicAudioPath()
{
    // This drops only the path's reference. A caller that got the buffer from GetObjectInPath
    // keeps it, its source and the output alive after the path is gone.
    if (buffer3D)
        buffer3D->Release();
    output->Release();
}

HRESULT STDMETHODCALLTYPE CDirectMusicAudioPath::QueryInterface(REFIID iid, void** object)
{
    return QueryOneInterface(this, IID_IDirectMusicAudioPath8, iid, object);
}

ULONG STDMETHODCALLTYPE CDirectMusicAudioPath::AddRef()
{
    return AddReference();
}

ULONG STDMETHODCALLTYPE CDirectMusicAudioPath::Release()
{
    return ReleaseReference();
}

// Only the first channel, buffer and index exist: a path has one 3D buffer and one listener.
HRESULT STDMETHODCALLTYPE CDirectMusicAudioPath::GetObjectInPath(DWORD pChannel, DWORD stage,
                                                                 DWORD buffer, REFGUID guidObject,
                                                                 DWORD index, REFGUID iidInterface,
                                                                 void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // For example, DMUS_PCHANNEL_ALL with buffer 0, index 0 and GUID_NULL passes, while the same
    // request with buffer 1 ends in DMUS_E_NOT_FOUND.
    bool first = (pChannel == 0 || pChannel == DMUS_PCHANNEL_ALL) && buffer == 0 && index == 0 &&
                 guidObject == GUID_NULL;
    if (stage == DMUS_PATH_PRIMARY_BUFFER && iidInterface == IID_IDirectSound3DListener)
    {
        if (DirectMusicStepFails(DMSTEP_GET_LISTENER))
            return E_FAIL;
        // Each successful request makes a new listener object, but they all work on the one
        // listener the output stores, so a change through one shows in the others.
        if (!first)
            return DMUS_E_NOT_FOUND;
        *object = CreateDirectMusicListener(output);
        return S_OK;
    }
    if (stage == DMUS_PATH_BUFFER && iidInterface == IID_IDirectSound3DBuffer)
    {
        if (DirectMusicStepFails(DMSTEP_GET_BUFFER))
            return E_FAIL;
        if (!first || !buffer3D)
            return DMUS_E_NOT_FOUND;
        // This reference belongs to the caller, who has to release it; the path keeps its own.
        buffer3D->AddRef();
        *object = static_cast<IDirectSound3DBuffer*>(buffer3D);
        return S_OK;
    }
    return DMUS_E_NOT_FOUND;
}

HRESULT STDMETHODCALLTYPE CDirectMusicAudioPath::Activate(BOOL activate)
{
    active = activate != FALSE;
    // Only a 3D path has a source of its own to stop; the voices behind PlayUnpositioned belong to
    // the whole output. Activating again restarts nothing, it only lets Play through.
    if (!active && buffer3D)
        output->StopSource(buffer3D->Source());
    return S_OK;
}

void CDirectMusicAudioPath::Play(CDirectMusicSegment* segment)
{
    if (!active)
        return;
    // Both play calls return on buffer 0, so a segment without a buffer for this output is simply
    // not heard. On a 3D path a new segment replaces the one playing on its single source, while
    // unpositioned segments can overlap.
    unsigned buffer = segment->BufferFor(output);
    if (buffer3D)
        output->PlayOnSource(buffer3D->Source(), buffer, segment->Repeats());
    else
        output->PlayUnpositioned(buffer, segment->Repeats());
}

CDirectMusicOutput* CDirectMusicAudioPath::Output() const
{
    return output;
}
