// DirectInput.cpp: the DirectInput keyboard and mouse on SDL2's events and state.
#include "platform/core/Backend.h"
#include "platform/core/InputDevice.h"
#include "platform/core/InputLatch.h"
#include "platform/linux/Events.h"
#include "platform/linux/Sdl.h"

#include <SDL.h>

// Windows counts one wheel notch as 120.
static const LONG wheelDelta = 120;

// Every object of the layer holds SDL's event subsystem. When the last user of SDL is gone, SDL is
// shut down completely so that what it set up on the side (its D-Bus connection) is freed too.
void BackendHoldInput()
{
    SDL_InitSubSystem(SDL_INIT_EVENTS);
}

void BackendReleaseInput()
{
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

// The DirectInput code of an SDL scancode, 0 for keys DirectInput has no code for.
static int KeyCode(int scancode)
{
    int virtualKey = 0, dik = 0;
    return SdlKeyCodes(scancode, &virtualKey, &dik) ? dik : 0;
}

// DirectInput's button order is left, right, middle, fourth; SDL numbers them left, middle, right,
// X1.
static int ButtonIndex(int sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    default:
        return -1;
    }
}

// One device of the layer, the keyboard or the mouse. It watches SDL's events as they are queued so
// that presses shorter than a frame, motion and the wheel are seen even when the window's loop
// takes the events.
class CDirectInputDevice final : public CInputDevice
{
  public:
    explicit CDirectInputDevice(bool isMouse) : CInputDevice(isMouse)
    {
        SDL_AddEventWatch(Watch, this);
    }

  private:
    ~CDirectInputDevice() override;
    static int SDLCALL Watch(void* self, SDL_Event* event);
    void OnEvent(const SDL_Event& event);
    void ClearPending();

    bool BindWindow(HWND newWindow) override;
    void BringInEvents() override { SDL_PumpEvents(); }
    void StartAcquisition() override;
    bool HasForeground() const override { return !lostFocus && SdlHasFocus(window); }
    void ReadKeyboard(BYTE states[256]) override;
    void ReadMouse(DIMOUSESTATE* state) override;
    void SetExclusiveMouse(bool on) override;

    HWND window = nullptr;
    Uint32 windowId = 0;
    bool lostFocus = false; // the window lost the focus while the device was acquired
    CInputLatch keys{CInputLatch::maxCount}; // by DirectInput code
    CInputLatch buttons{4};                  // by DirectInput order
    LONG motionX = 0, motionY = 0, motionZ = 0;
};

CInputDevice* BackendCreateInputDevice(bool isMouse)
{
    return new CDirectInputDevice(isMouse);
}

CDirectInputDevice::~CDirectInputDevice()
{
    Unacquire();
    SDL_DelEventWatch(Watch, this);
}

int SDLCALL CDirectInputDevice::Watch(void* self, SDL_Event* event)
{
    static_cast<CDirectInputDevice*>(self)->OnEvent(*event);
    return 0;
}

void CDirectInputDevice::OnEvent(const SDL_Event& event)
{
    if (!acquired)
        return;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
        event.window.windowID == windowId && Foreground())
        lostFocus = true;
    if (lostFocus)
        return;
    if (!isMouse)
    {
        // Keys without a DirectInput code are no keys of the device.
        if (event.type == SDL_KEYDOWN && KeyCode(event.key.keysym.scancode))
            keys.Press(KeyCode(event.key.keysym.scancode));
        return;
    }
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        motionX += event.motion.xrel;
        motionY += event.motion.yrel;
        break;
    case SDL_MOUSEWHEEL:
        motionZ +=
            (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y) *
            wheelDelta;
        break;
    case SDL_MOUSEBUTTONDOWN:
        buttons.Press(ButtonIndex(event.button.button));
        break;
    }
}

void CDirectInputDevice::ClearPending()
{
    keys.Clear();
    buttons.Clear();
    motionX = motionY = motionZ = 0;
}

bool CDirectInputDevice::BindWindow(HWND newWindow)
{
    SDL_Window* sdlWindow = SdlWindowOf(newWindow);
    if (!sdlWindow)
        return false;
    window = newWindow;
    windowId = SDL_GetWindowID(sdlWindow);
    return true;
}

void CDirectInputDevice::StartAcquisition()
{
    lostFocus = false;
    ClearPending();
}

// The exclusive mouse is SDL's relative mode.
void CDirectInputDevice::SetExclusiveMouse(bool on)
{
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    SdlSetMouseMessages(!on);
}

// A key reads as down while SDL holds it down, and once more if it was pressed and released since
// the last read.
void CDirectInputDevice::ReadKeyboard(BYTE states[256])
{
    int count = 0;
    const Uint8* sdlHeld = SDL_GetKeyboardState(&count);
    bool held[CInputLatch::maxCount] = {};
    for (int scancode = 0; scancode < count; ++scancode)
        if (sdlHeld[scancode] && KeyCode(scancode))
            held[KeyCode(scancode)] = true;
    keys.Read(held, states);
}

// Motion since the previous read (SDL warps the pointer and keeps counting relative motion while
// the focus is away, which the first read after an acquisition drops).
void CDirectInputDevice::ReadMouse(DIMOUSESTATE* state)
{
    state->lX = motionX;
    state->lY = motionY;
    state->lZ = motionZ;
    Uint32 sdlHeld = SDL_GetMouseState(nullptr, nullptr);
    static const int sdlButtons[4] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE,
                                      SDL_BUTTON_X1};
    bool held[4];
    for (int i = 0; i < 4; ++i)
        held[i] = (sdlHeld & SDL_BUTTON(sdlButtons[i])) != 0;
    buttons.Read(held, state->rgbButtons);
    ClearPending();
}
