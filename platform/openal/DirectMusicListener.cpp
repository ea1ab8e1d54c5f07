// DirectMusicListener.cpp: the 3D listener of the primary buffer: OpenAL's listener through the
// output.
#include "platform/core/ComObject.h"
#include "platform/openal/DirectMusicObjects.h"
#include "platform/openal/DirectMusicOutput.h"

// DirectSound also accepts the block's size as it was on 32-bit Windows.
static bool SizeAccepted(DWORD size)
{
    return size == sizeof(DS3DLISTENER) || size == 64;
}

// Holds no parameters of its own: each read and write goes to the block stored in the output.
// Listeners made for the same output therefore show the same values, and those values outlast any
// one of them.
class CDirectMusicListener : public IDirectSound3DListener, private CComObject
{
  public:
    // The reference keeps the output alive for as long as the caller holds the listener, even when
    // the audio path that made it is gone.
    explicit CDirectMusicListener(CDirectMusicOutput* out) : output(out) { output->AddRef(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return QueryOneInterface(this, IID_IDirectSound3DListener, iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddReference(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseReference(); }
    HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DLISTENER parameters) override
    {
        // The caller must fill in dwSize before the call; GetListener leaves that field as it
        // found it.
        if (!parameters || !SizeAccepted(parameters->dwSize))
            return DSERR_INVALIDPARAM;
        output->GetListener(parameters);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPosition(D3DVECTOR* position) override
    {
        if (!position)
            return DSERR_INVALIDPARAM;
        // dwSize may stay 0 here, since GetListener only puts it back and nothing but the position
        // is read.
        DS3DLISTENER parameters = {};
        output->GetListener(&parameters);
        *position = parameters.vPosition;
        return S_OK;
    }
    // Deferred settings take effect at once here: nothing in the system defers them.
    HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DLISTENER parameters, DWORD) override
    {
        if (!parameters || !SizeAccepted(parameters->dwSize))
            return DSERR_INVALIDPARAM;
        output->SetListener(*parameters);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD) override
    {
        // SetListener replaces the whole block, so the current one is read first and only the
        // position changed. Starting from the zeroed block would wipe the orientation and set the
        // distance, rolloff and Doppler factors to 0. The zero dwSize does no harm, because
        // SetListener stores its own.
        DS3DLISTENER parameters = {};
        output->GetListener(&parameters);
        parameters.vPosition = {x, y, z};
        output->SetListener(parameters);
        return S_OK;
    }

  private:
    // May delete the output, when this was its last holder.
    virtual ~CDirectMusicListener() { output->Release(); }

    CDirectMusicOutput* output; // one reference
};

IDirectSound3DListener* CreateDirectMusicListener(CDirectMusicOutput* output)
{
    return new CDirectMusicListener(output);
}
