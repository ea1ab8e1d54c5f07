// DirectInput.cpp: the DirectInput keyboard and mouse in the browser, reading the state the page's
// events leave behind.
#include "platform/core/Backend.h"
#include "platform/core/InputDevice.h"
#include "platform/web/Browser.h"

class CBrowserInputDevice final : public CInputDevice
{
  public:
    explicit CBrowserInputDevice(bool isMouse) : CInputDevice(isMouse) {}

  private:
    ~CBrowserInputDevice() override { Unacquire(); }

    bool BindWindow(HWND window) override { return IsWindow(window) != FALSE; }
    // A device acquired before a loss of the page's focus stays lost until acquired again.
    void StartAcquisition() override { lossesAtAcquire = BrowserFocusLosses(); }
    bool HasForeground() const override
    {
        return BrowserHasFocus() && BrowserFocusLosses() == lossesAtAcquire;
    }
    void ReadKeyboard(BYTE keys[256]) override { BrowserTakeKeys(keys); }
    void ReadMouse(DIMOUSESTATE* state) override
    {
        BrowserTakeMouse(&state->lX, &state->lY, &state->lZ, state->rgbButtons);
    }
    // The exclusive mouse is the page's pointer lock.
    void SetExclusiveMouse(bool on) override { BrowserSetExclusiveMouse(on); }

    unsigned lossesAtAcquire = 0;
};

CInputDevice* BackendCreateInputDevice(bool isMouse)
{
    return new CBrowserInputDevice(isMouse);
}

// The page's events need nothing held.
void BackendHoldInput() {}

void BackendReleaseInput() {}
