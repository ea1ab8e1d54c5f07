// InputDevice.cpp: DirectInput 8 as every backend keeps it: the device's format, level,
// acquisition and reads, and the interface that makes the system keyboard and mouse.
#include "platform/core/InputDevice.h"

#include "platform/core/Backend.h"
#include "platform/seams/DirectInputSeam.h"

CInputDevice::CInputDevice(bool isMouse) : isMouse(isMouse)
{
    // The hold and the live count taken here are given back by the destructor in reverse order.
    BackendHoldInput();
    DirectInputSeamCount(+1);
}

CInputDevice::~CInputDevice()
{
    DirectInputSeamCount(-1);
    BackendReleaseInput();
}

HRESULT CInputDevice::QueryInterface(REFIID iid, void** object)
{
    return QueryOneInterface(this, IID_IDirectInputDevice8A, iid, object);
}

ULONG CInputDevice::AddRef()
{
    return AddReference();
}

ULONG CInputDevice::Release()
{
    return ReleaseReference();
}

void CInputDevice::ApplyExclusiveMouse(bool on)
{
    // SetCooperativeLevel refuses to change the level while the device is acquired, so the on from
    // Acquire and the off from Unacquire see the same level and stay paired.
    if (isMouse && Exclusive())
        SetExclusiveMouse(on);
}

HRESULT CInputDevice::SetDataFormat(LPCDIDATAFORMAT format)
{
    if (acquired)
        return DIERR_ACQUIRED;
    // The size alone tells the formats apart: 16 bytes for the mouse, 256 for the keyboard.
    if (!format || format->dwDataSize != (isMouse ? sizeof(DIMOUSESTATE) : 256))
        return DIERR_INVALIDPARAM;
    dataSize = format->dwDataSize;
    return DI_OK;
}

HRESULT CInputDevice::SetCooperativeLevel(HWND window, DWORD flags)
{
    if (acquired)
        return DIERR_ACQUIRED;
    // Comparing two bools with != is an exclusive or: a pair passes only with exactly one of its
    // flags set, so both together or neither is refused.
    bool exclusiveOnce = ((flags & DISCL_EXCLUSIVE) != 0) != ((flags & DISCL_NONEXCLUSIVE) != 0);
    bool foregroundOnce = ((flags & DISCL_FOREGROUND) != 0) != ((flags & DISCL_BACKGROUND) != 0);
    if (!exclusiveOnce || !foregroundOnce)
        return DIERR_INVALIDPARAM;
    // The window is bound before the level is stored, so a refused window leaves the earlier level
    // in force.
    if (!BindWindow(window))
        return E_HANDLE;
    level = flags;
    return DI_OK;
}

HRESULT CInputDevice::Acquire()
{
    // Without a data format GetDeviceState would have no size to check its buffer against, so the
    // format must be set first.
    if (dataSize == 0)
        return DIERR_INVALIDPARAM;
    if (acquired)
        return DI_NOEFFECT;
    // The focus is known from the events; bring them in first.
    BringInEvents();
    // This must come before MayRead, because a foreground device's focus is judged from the start
    // of the acquisition. If the focus is missing, acquired stays false.
    StartAcquisition();
    if (!MayRead())
        return DIERR_OTHERAPPHASPRIO;
    acquired = true;
    dropMotion = true;
    ApplyExclusiveMouse(true);
    return DI_OK;
}

HRESULT CInputDevice::Unacquire()
{
    if (!acquired)
        return DI_NOEFFECT;
    // Cleared before the mouse is given back; a second call then stops at the check above and does
    // not release it again.
    acquired = false;
    ApplyExclusiveMouse(false);
    return DI_OK;
}

HRESULT CInputDevice::GetDeviceState(DWORD size, LPVOID data)
{
    // The read functions are given no size, so the buffer must match the format exactly before
    // they fill it.
    if (!data || dataSize == 0 || size != dataSize)
        return DIERR_INVALIDPARAM;
    if (!acquired)
        return DIERR_NOTACQUIRED;
    BringInEvents();
    if (!MayRead())
    {
        // Losing the focus ends the acquisition: this read returns DIERR_INPUTLOST, and later ones
        // return DIERR_NOTACQUIRED until Acquire succeeds again.
        Unacquire();
        return DIERR_INPUTLOST;
    }
    if (!isMouse)
    {
        ReadKeyboard(static_cast<BYTE*>(data));
        return DI_OK;
    }
    // What came before the acquisition (the backend may keep counting while the focus is away)
    // is not motion of this acquisition.
    DIMOUSESTATE* state = static_cast<DIMOUSESTATE*>(data);
    ReadMouse(state);
    // The read above still takes the gathered motion from the backend, so it does not turn up in
    // the next read. The buttons are reported even this first time.
    if (dropMotion)
        state->lX = state->lY = state->lZ = 0;
    dropMotion = false;
    return DI_OK;
}

// The DirectInput interface: makes the system keyboard and mouse.
class CDirectInput final : public IDirectInput8A, private CComObject
{
  public:
    CDirectInput()
    {
        // The interface takes a hold of its own beside those of its devices, so either may be
        // released first.
        BackendHoldInput();
        DirectInputSeamCount(+1);
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return QueryOneInterface(this, IID_IDirectInput8A, iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddReference(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseReference(); }

    HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID guid, LPDIRECTINPUTDEVICE8A* device,
                                           LPUNKNOWN outer) override
    {
        if (!device)
            return DIERR_INVALIDPARAM;
        *device = nullptr;
        if (outer)
            return DIERR_NOAGGREGATION;
        if (guid != GUID_SysKeyboard && guid != GUID_SysMouse)
            return DIERR_DEVICENOTREG;
        *device = BackendCreateInputDevice(guid == GUID_SysMouse);
        return DI_OK;
    }

  private:
    ~CDirectInput() override
    {
        DirectInputSeamCount(-1);
        BackendReleaseInput();
    }
};

HRESULT WINAPI DirectInput8Create(HINSTANCE, DWORD version, REFIID iid, LPVOID* out,
                                  LPUNKNOWN outer)
{
    if (!out)
        return DIERR_INVALIDPARAM;
    *out = nullptr;
    // The seam is asked before the arguments are checked, so a forced failure shows as
    // DIERR_GENERIC even with a wrong version or interface.
    if (DirectInputSeamCreateFails())
        return DIERR_GENERIC;
    // Only the exact DIRECTINPUT_VERSION passes; a lower or higher one gets its own error.
    if (version < DIRECTINPUT_VERSION)
        return DIERR_OLDDIRECTINPUTVERSION;
    if (version > DIRECTINPUT_VERSION)
        return DIERR_BETADIRECTINPUTVERSION;
    if (iid != IID_IDirectInput8A)
        return DIERR_NOINTERFACE;
    if (outer)
        return DIERR_NOAGGREGATION;
    *out = static_cast<IDirectInput8A*>(new CDirectInput);
    return DI_OK;
}
