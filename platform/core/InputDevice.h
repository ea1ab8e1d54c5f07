// InputDevice.h: CInputDevice, the DirectInput keyboard or mouse as every backend keeps it (no SDL
// or browser type): data format, cooperative level, acquisition and reads. A backend derives its
// devices from it and says where focus and state come from.
#pragma once

#include "platform/dinput.h"
#include "platform/core/ComObject.h"

class CInputDevice : public IDirectInputDevice8A, protected CComObject
{
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Acquire() override;
    HRESULT STDMETHODCALLTYPE Unacquire() override;
    HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD size, LPVOID data) override;
    HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT format) override;
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override;

  protected:
    // Counts as a live object and holds the backend's input while it lives. A backend's
    // destructor calls Unacquire, while its own parts still work.
    explicit CInputDevice(bool isMouse);
    ~CInputDevice() override;

    bool Foreground() const { return (level & DISCL_FOREGROUND) != 0; }
    bool Exclusive() const { return (level & DISCL_EXCLUSIVE) != 0; }

    const bool isMouse;
    bool acquired = false;

  private:
    // Takes the window of a cooperative level; false for no window of the backend's.
    virtual bool BindWindow(HWND window) = 0;
    // Brings the backend's waiting events in before the focus or the state is looked at.
    virtual void BringInEvents() {}
    // An acquisition begins (from now on its focus counts; a backend may drop what it gathered).
    virtual void StartAcquisition() = 0;
    // Whether the window has held the focus since the acquisition (for a foreground device).
    virtual bool HasForeground() const = 0;
    // The keys held now, and those pressed and released since the last read, as 0x80.
    virtual void ReadKeyboard(BYTE keys[256]) = 0;
    // Motion and wheel since the last read, and the buttons held or pressed since then.
    virtual void ReadMouse(DIMOUSESTATE* state) = 0;
    // The exclusive mouse: the window gets no mouse messages while it is acquired.
    virtual void SetExclusiveMouse(bool on) = 0;

    // A foreground device may be used only while its window has the focus.
    bool MayRead() const { return !Foreground() || HasForeground(); }
    void ApplyExclusiveMouse(bool on);

    DWORD dataSize = 0; // 0 until SetDataFormat
    DWORD level = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
    bool dropMotion = false; // the first read after an acquisition reports no motion
};
