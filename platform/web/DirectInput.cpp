// DirectInput.cpp: DirectInput 8 in the browser: the interface, the system keyboard and mouse from
// the page's events, the test seam.
#include "platform/DirectInputSeam.h"
#include "platform/dinput.h"

#include "platform/linux/Backend.h"
#include "platform/web/Browser.h"

static bool failCreate = false;
static int liveObjects = 0;

void DirectInputSeamFailCreate(bool fail)
{
    failCreate = fail;
}

int DirectInputSeamLiveObjects()
{
    return liveObjects;
}

// One device of the layer, the keyboard or the mouse, reading the state the page's events leave
// behind.
class CDirectInputDevice final : public IDirectInputDevice8A
{
  public:
    explicit CDirectInputDevice(bool isMouse) : isMouse(isMouse) { ++liveObjects; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return BackendQueryInterface(this, IID_IDirectInputDevice8A, iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --refs;
        if (left == 0)
            Destroy();
        return left;
    }

    HRESULT STDMETHODCALLTYPE Acquire() override;
    HRESULT STDMETHODCALLTYPE Unacquire() override;
    HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD size, LPVOID data) override;
    HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT format) override;
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override;

  private:
    ~CDirectInputDevice() = default;
    void Destroy();
    bool Foreground() const { return (level & DISCL_FOREGROUND) != 0; }
    bool Exclusive() const { return (level & DISCL_EXCLUSIVE) != 0; }
    // A foreground device may be used only while the page has the focus and has not lost it since
    // the acquisition.
    bool MayRead() const
    {
        return !Foreground() || (BrowserHasFocus() && BrowserFocusLosses() == lossesAtAcquire);
    }
    void SetExclusiveMouse(bool on);
    void ReadMouse(DIMOUSESTATE* state);

    bool isMouse;
    ULONG refs = 1;
    DWORD dataSize = 0; // 0 until SetDataFormat
    DWORD level = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
    bool acquired = false;
    bool dropMotion = false; // the first read after an acquisition reports no motion
    unsigned lossesAtAcquire = 0;
};

void CDirectInputDevice::Destroy()
{
    if (acquired)
        Unacquire();
    --liveObjects;
    delete this;
}

// The exclusive mouse is the page's pointer lock; the window gets no mouse messages meanwhile.
void CDirectInputDevice::SetExclusiveMouse(bool on)
{
    if (isMouse && Exclusive())
        BrowserSetExclusiveMouse(on);
}

HRESULT CDirectInputDevice::SetDataFormat(LPCDIDATAFORMAT format)
{
    if (acquired)
        return DIERR_ACQUIRED;
    if (!format || format->dwDataSize != (isMouse ? sizeof(DIMOUSESTATE) : 256))
        return DIERR_INVALIDPARAM;
    dataSize = format->dwDataSize;
    return DI_OK;
}

HRESULT CDirectInputDevice::SetCooperativeLevel(HWND window, DWORD flags)
{
    if (acquired)
        return DIERR_ACQUIRED;
    bool exclusiveOnce = ((flags & DISCL_EXCLUSIVE) != 0) != ((flags & DISCL_NONEXCLUSIVE) != 0);
    bool foregroundOnce = ((flags & DISCL_FOREGROUND) != 0) != ((flags & DISCL_BACKGROUND) != 0);
    if (!exclusiveOnce || !foregroundOnce)
        return DIERR_INVALIDPARAM;
    if (!IsWindow(window))
        return E_HANDLE;
    level = flags;
    return DI_OK;
}

HRESULT CDirectInputDevice::Acquire()
{
    if (dataSize == 0)
        return DIERR_INVALIDPARAM;
    if (acquired)
        return DI_NOEFFECT;
    lossesAtAcquire = BrowserFocusLosses();
    if (!MayRead())
        return DIERR_OTHERAPPHASPRIO;
    acquired = true;
    dropMotion = true;
    SetExclusiveMouse(true);
    return DI_OK;
}

HRESULT CDirectInputDevice::Unacquire()
{
    if (!acquired)
        return DI_NOEFFECT;
    acquired = false;
    SetExclusiveMouse(false);
    return DI_OK;
}

HRESULT CDirectInputDevice::GetDeviceState(DWORD size, LPVOID data)
{
    if (!data || dataSize == 0 || size != dataSize)
        return DIERR_INVALIDPARAM;
    if (!acquired)
        return DIERR_NOTACQUIRED;
    if (!MayRead())
    {
        Unacquire();
        return DIERR_INPUTLOST;
    }
    if (isMouse)
        ReadMouse(static_cast<DIMOUSESTATE*>(data));
    else
        BrowserTakeKeys(static_cast<BYTE*>(data));
    return DI_OK;
}

// Motion since the previous read; the first read after an acquisition drops what came before it.
void CDirectInputDevice::ReadMouse(DIMOUSESTATE* state)
{
    BrowserTakeMouse(&state->lX, &state->lY, &state->lZ, state->rgbButtons);
    if (dropMotion)
        state->lX = state->lY = state->lZ = 0;
    dropMotion = false;
}

// The DirectInput interface: makes the system keyboard and mouse.
class CDirectInput final : public IDirectInput8A
{
  public:
    CDirectInput() { ++liveObjects; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return BackendQueryInterface(this, IID_IDirectInput8A, iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --refs;
        if (left == 0)
        {
            --liveObjects;
            delete this;
        }
        return left;
    }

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
        *device = new CDirectInputDevice(guid == GUID_SysMouse);
        return DI_OK;
    }

  private:
    ~CDirectInput() = default;
    ULONG refs = 1;
};

HRESULT WINAPI DirectInput8Create(HINSTANCE, DWORD version, REFIID iid, LPVOID* out,
                                  LPUNKNOWN outer)
{
    if (!out)
        return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (failCreate)
        return DIERR_GENERIC;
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
