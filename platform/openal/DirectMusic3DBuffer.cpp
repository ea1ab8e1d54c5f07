// DirectMusic3DBuffer.cpp: a 3D buffer's parameters and the OpenAL source they place.
#include "platform/openal/DirectMusic3DBuffer.h"

#include "platform/openal/DirectMusicOutput.h"

// DirectSound also accepts the block's size as it was on 32-bit Windows.
static bool SizeAccepted(DWORD size)
{
    return size == sizeof(DS3DBUFFER) || size == 64;
}

// SetSource3D takes every mode except DS3DMODE_NORMAL as relative to the listener, so an unknown
// value must be stopped here or it would quietly act as head-relative.
static bool ModeKnown(DWORD mode)
{
    return mode == DS3DMODE_NORMAL || mode == DS3DMODE_HEADRELATIVE || mode == DS3DMODE_DISABLE;
}

// The empty initialiser zeroes the block, so the position and velocity, which the body leaves
// alone, start at zero.
CDirectMusic3DBuffer::CDirectMusic3DBuffer(CDirectMusicOutput* out)
    : output(out), source(0), parameters()
{
    output->AddRef();
    // The id is 0 on a silent output. The setters still store what they are given and the output
    // ignores the id, so the getters work without sound.
    source = output->CreateSource();
    parameters.dwSize = sizeof(DS3DBUFFER);
    parameters.dwInsideConeAngle = DS3D_DEFAULTCONEANGLE;
    parameters.dwOutsideConeAngle = DS3D_DEFAULTCONEANGLE;
    parameters.vConeOrientation = {0.0f, 0.0f, 1.0f};
    parameters.lConeOutsideVolume = DS3D_DEFAULTCONEOUTSIDEVOLUME;
    parameters.flMinDistance = DS3D_DEFAULTMINDISTANCE;
    parameters.flMaxDistance = DS3D_DEFAULTMAXDISTANCE;
    parameters.dwMode = DS3DMODE_NORMAL;
    // Sends the defaults out at once, so that the source agrees with the block before any setter
    // is called.
    output->SetSource3D(source, parameters);
}

CDirectMusic3DBuffer::~CDirectMusic3DBuffer()
{
    // The source goes first, because Release may delete the output. After Close this call does
    // nothing.
    output->DeleteSource(source);
    output->Release();
}

HRESULT STDMETHODCALLTYPE CDirectMusic3DBuffer::QueryInterface(REFIID iid, void** object)
{
    return QueryOneInterface(this, IID_IDirectSound3DBuffer, iid, object);
}

ULONG STDMETHODCALLTYPE CDirectMusic3DBuffer::AddRef()
{
    return AddReference();
}

ULONG STDMETHODCALLTYPE CDirectMusic3DBuffer::Release()
{
    return ReleaseReference();
}

HRESULT STDMETHODCALLTYPE CDirectMusic3DBuffer::GetAllParameters(LPDS3DBUFFER buffer)
{
    if (!buffer || !SizeAccepted(buffer->dwSize))
        return DSERR_INVALIDPARAM;
    // The copy overwrites dwSize, so the size the caller declared is put back afterwards.
    DWORD size = buffer->dwSize;
    *buffer = parameters;
    buffer->dwSize = size;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDirectMusic3DBuffer::GetMode(LPDWORD mode)
{
    if (!mode)
        return DSERR_INVALIDPARAM;
    *mode = parameters.dwMode;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDirectMusic3DBuffer::GetPosition(D3DVECTOR* position)
{
    if (!position)
        return DSERR_INVALIDPARAM;
    *position = parameters.vPosition;
    return S_OK;
}

// Deferred settings take effect at once here: nothing in the system defers them.
HRESULT STDMETHODCALLTYPE CDirectMusic3DBuffer::SetAllParameters(LPCDS3DBUFFER buffer, DWORD)
{
    // All checks come before the store, so a refused block leaves both the parameters and the
    // source as they were.
    if (!buffer || !SizeAccepted(buffer->dwSize) || !ModeKnown(buffer->dwMode))
        return DSERR_INVALIDPARAM;
    parameters = *buffer;
    parameters.dwSize = sizeof(DS3DBUFFER);
    output->SetSource3D(source, parameters);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDirectMusic3DBuffer::SetMode(DWORD mode, DWORD)
{
    if (!ModeKnown(mode))
        return DSERR_INVALIDPARAM;
    // The position stays stored while the mode is DS3DMODE_DISABLE, because only SetSource3D
    // replaces it with zero. Going back to DS3DMODE_NORMAL therefore restores the old place.
    parameters.dwMode = mode;
    output->SetSource3D(source, parameters);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDirectMusic3DBuffer::SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z,
                                                            DWORD)
{
    // Kept in DirectSound's axes, so GetPosition returns exactly these values; the z flip happens
    // on the way to OpenAL.
    parameters.vPosition = {x, y, z};
    output->SetSource3D(source, parameters);
    return S_OK;
}

unsigned CDirectMusic3DBuffer::Source() const
{
    return source;
}
