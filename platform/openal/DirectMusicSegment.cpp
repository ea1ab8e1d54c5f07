// DirectMusicSegment.cpp: wave segments: repeats and the download of their samples to an output.
#include "platform/openal/DirectMusicSegment.h"

#include "platform/openal/DirectMusicOutput.h"
#include "platform/openal/DirectMusicOutputOwner.h"

// The output behind one of the stand-in's performances or audio paths; null for any other object.
static CDirectMusicOutput* OutputOf(IUnknown* target)
{
    // The owner class does not derive from IUnknown, so this is a cast across to a sibling base,
    // which only dynamic_cast can do.
    CDirectMusicOutputOwner* owner = dynamic_cast<CDirectMusicOutputOwner*>(target);
    return owner ? owner->Output() : nullptr;
}

CDirectMusicSegment::CDirectMusicSegment(const SWavePcm& pcm)
    : pcm(pcm), repeats(0), output(nullptr), buffer(0)
{
}

CDirectMusicSegment::~CDirectMusicSegment()
{
    DropBuffer();
}

HRESULT STDMETHODCALLTYPE CDirectMusicSegment::QueryInterface(REFIID iid, void** object)
{
    return QueryOneInterface(this, IID_IDirectMusicSegment8, iid, object);
}

ULONG STDMETHODCALLTYPE CDirectMusicSegment::AddRef()
{
    return AddReference();
}

ULONG STDMETHODCALLTYPE CDirectMusicSegment::Release()
{
    return ReleaseReference();
}

HRESULT STDMETHODCALLTYPE CDirectMusicSegment::SetRepeats(DWORD count)
{
    repeats = count;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDirectMusicSegment::GetRepeats(DWORD* count)
{
    if (!count)
        return E_POINTER;
    *count = repeats;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDirectMusicSegment::Download(IUnknown* target)
{
    if (!target)
        return E_POINTER;
    CDirectMusicOutput* to = OutputOf(target);
    // Null here means a foreign object, or a performance before InitAudio or after CloseDown.
    if (!to)
        return E_INVALIDARG;
    // The buffer id is ignored: a silent output gives 0, and the download still succeeds.
    BufferFor(to);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDirectMusicSegment::Unload(IUnknown* target)
{
    if (!target)
        return E_POINTER;
    // A target with another output leaves the buffer alone. If both are null, DropBuffer returns
    // at once.
    if (OutputOf(target) == output)
        DropBuffer();
    return S_OK;
}

unsigned CDirectMusicSegment::BufferFor(CDirectMusicOutput* to)
{
    // A segment has a buffer on one output at a time. With buffer 5 on output A, a call for A
    // returns 5, while a call for B deletes 5 from A and makes a new one on B.
    if (output == to && buffer != 0)
        return buffer;
    DropBuffer();
    output = to;
    output->AddRef();
    buffer = output->CreateBuffer(pcm);
    return buffer;
}

DWORD CDirectMusicSegment::Repeats() const
{
    return repeats;
}

void CDirectMusicSegment::DropBuffer()
{
    if (!output)
        return;
    // The buffer goes first, because the Release may delete the output. Deleting it also stops
    // every source still playing it.
    output->DeleteBuffer(buffer);
    output->Release();
    output = nullptr;
    buffer = 0;
}
