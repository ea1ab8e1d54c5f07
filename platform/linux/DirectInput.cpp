// DirectInput.cpp: the DirectInput keyboard and mouse on SDL2's events and state.
#include "platform/core/Backend.h"
#include "platform/core/InputDevice.h"
#include "platform/linux/Sdl.h"

#include <SDL.h>

#include <cstring>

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

// SDL scancodes (USB usages) and the DirectInput codes (set-1 scan codes) of the same keys.
static const struct
{
    SDL_Scancode scancode;
    BYTE dik;
} keyPairs[] = {
    {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},
    {SDL_SCANCODE_1, DIK_1},
    {SDL_SCANCODE_2, DIK_2},
    {SDL_SCANCODE_3, DIK_3},
    {SDL_SCANCODE_4, DIK_4},
    {SDL_SCANCODE_5, DIK_5},
    {SDL_SCANCODE_6, DIK_6},
    {SDL_SCANCODE_7, DIK_7},
    {SDL_SCANCODE_8, DIK_8},
    {SDL_SCANCODE_9, DIK_9},
    {SDL_SCANCODE_0, DIK_0},
    {SDL_SCANCODE_MINUS, DIK_MINUS},
    {SDL_SCANCODE_EQUALS, DIK_EQUALS},
    {SDL_SCANCODE_BACKSPACE, DIK_BACK},
    {SDL_SCANCODE_TAB, DIK_TAB},
    {SDL_SCANCODE_Q, DIK_Q},
    {SDL_SCANCODE_W, DIK_W},
    {SDL_SCANCODE_E, DIK_E},
    {SDL_SCANCODE_R, DIK_R},
    {SDL_SCANCODE_T, DIK_T},
    {SDL_SCANCODE_Y, DIK_Y},
    {SDL_SCANCODE_U, DIK_U},
    {SDL_SCANCODE_I, DIK_I},
    {SDL_SCANCODE_O, DIK_O},
    {SDL_SCANCODE_P, DIK_P},
    {SDL_SCANCODE_LEFTBRACKET, DIK_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, DIK_RBRACKET},
    {SDL_SCANCODE_RETURN, DIK_RETURN},
    {SDL_SCANCODE_LCTRL, DIK_LCONTROL},
    {SDL_SCANCODE_A, DIK_A},
    {SDL_SCANCODE_S, DIK_S},
    {SDL_SCANCODE_D, DIK_D},
    {SDL_SCANCODE_F, DIK_F},
    {SDL_SCANCODE_G, DIK_G},
    {SDL_SCANCODE_H, DIK_H},
    {SDL_SCANCODE_J, DIK_J},
    {SDL_SCANCODE_K, DIK_K},
    {SDL_SCANCODE_L, DIK_L},
    {SDL_SCANCODE_SEMICOLON, DIK_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, DIK_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, DIK_GRAVE},
    {SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
    {SDL_SCANCODE_BACKSLASH, DIK_BACKSLASH},
    // The ISO key beside Return sits where the backslash key is on an ANSI board.
    {SDL_SCANCODE_NONUSHASH, DIK_BACKSLASH},
    {SDL_SCANCODE_Z, DIK_Z},
    {SDL_SCANCODE_X, DIK_X},
    {SDL_SCANCODE_C, DIK_C},
    {SDL_SCANCODE_V, DIK_V},
    {SDL_SCANCODE_B, DIK_B},
    {SDL_SCANCODE_N, DIK_N},
    {SDL_SCANCODE_M, DIK_M},
    {SDL_SCANCODE_COMMA, DIK_COMMA},
    {SDL_SCANCODE_PERIOD, DIK_PERIOD},
    {SDL_SCANCODE_SLASH, DIK_SLASH},
    {SDL_SCANCODE_RSHIFT, DIK_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, DIK_MULTIPLY},
    {SDL_SCANCODE_LALT, DIK_LMENU},
    {SDL_SCANCODE_SPACE, DIK_SPACE},
    {SDL_SCANCODE_CAPSLOCK, DIK_CAPITAL},
    {SDL_SCANCODE_F1, DIK_F1},
    {SDL_SCANCODE_F2, DIK_F2},
    {SDL_SCANCODE_F3, DIK_F3},
    {SDL_SCANCODE_F4, DIK_F4},
    {SDL_SCANCODE_F5, DIK_F5},
    {SDL_SCANCODE_F6, DIK_F6},
    {SDL_SCANCODE_F7, DIK_F7},
    {SDL_SCANCODE_F8, DIK_F8},
    {SDL_SCANCODE_F9, DIK_F9},
    {SDL_SCANCODE_F10, DIK_F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, DIK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, DIK_SCROLL},
    {SDL_SCANCODE_KP_7, DIK_NUMPAD7},
    {SDL_SCANCODE_KP_8, DIK_NUMPAD8},
    {SDL_SCANCODE_KP_9, DIK_NUMPAD9},
    {SDL_SCANCODE_KP_MINUS, DIK_SUBTRACT},
    {SDL_SCANCODE_KP_4, DIK_NUMPAD4},
    {SDL_SCANCODE_KP_5, DIK_NUMPAD5},
    {SDL_SCANCODE_KP_6, DIK_NUMPAD6},
    {SDL_SCANCODE_KP_PLUS, DIK_ADD},
    {SDL_SCANCODE_KP_1, DIK_NUMPAD1},
    {SDL_SCANCODE_KP_2, DIK_NUMPAD2},
    {SDL_SCANCODE_KP_3, DIK_NUMPAD3},
    {SDL_SCANCODE_KP_0, DIK_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, DIK_DECIMAL},
    {SDL_SCANCODE_NONUSBACKSLASH, DIK_OEM_102},
    {SDL_SCANCODE_F11, DIK_F11},
    {SDL_SCANCODE_F12, DIK_F12},
    {SDL_SCANCODE_F13, DIK_F13},
    {SDL_SCANCODE_F14, DIK_F14},
    {SDL_SCANCODE_F15, DIK_F15},
    {SDL_SCANCODE_INTERNATIONAL2, DIK_KANA},
    {SDL_SCANCODE_INTERNATIONAL1, DIK_ABNT_C1},
    {SDL_SCANCODE_INTERNATIONAL4, DIK_CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, DIK_NOCONVERT},
    {SDL_SCANCODE_INTERNATIONAL3, DIK_YEN},
    {SDL_SCANCODE_KP_EQUALS, DIK_NUMPADEQUALS},
    {SDL_SCANCODE_KP_EQUALSAS400, DIK_NUMPADEQUALS},
    {SDL_SCANCODE_AUDIOPREV, DIK_PREVTRACK},
    {SDL_SCANCODE_STOP, DIK_STOP},
    {SDL_SCANCODE_AUDIONEXT, DIK_NEXTTRACK},
    {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER},
    {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
    {SDL_SCANCODE_MUTE, DIK_MUTE},
    {SDL_SCANCODE_AUDIOMUTE, DIK_MUTE},
    {SDL_SCANCODE_CALCULATOR, DIK_CALCULATOR},
    {SDL_SCANCODE_AUDIOPLAY, DIK_PLAYPAUSE},
    {SDL_SCANCODE_AUDIOSTOP, DIK_MEDIASTOP},
    {SDL_SCANCODE_VOLUMEDOWN, DIK_VOLUMEDOWN},
    {SDL_SCANCODE_VOLUMEUP, DIK_VOLUMEUP},
    {SDL_SCANCODE_AC_HOME, DIK_WEBHOME},
    {SDL_SCANCODE_WWW, DIK_WEBHOME},
    {SDL_SCANCODE_KP_COMMA, DIK_NUMPADCOMMA},
    {SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE},
    {SDL_SCANCODE_PRINTSCREEN, DIK_SYSRQ},
    {SDL_SCANCODE_SYSREQ, DIK_SYSRQ},
    {SDL_SCANCODE_RALT, DIK_RMENU},
    {SDL_SCANCODE_PAUSE, DIK_PAUSE},
    {SDL_SCANCODE_HOME, DIK_HOME},
    {SDL_SCANCODE_UP, DIK_UP},
    {SDL_SCANCODE_PAGEUP, DIK_PRIOR},
    {SDL_SCANCODE_LEFT, DIK_LEFT},
    {SDL_SCANCODE_RIGHT, DIK_RIGHT},
    {SDL_SCANCODE_END, DIK_END},
    {SDL_SCANCODE_DOWN, DIK_DOWN},
    {SDL_SCANCODE_PAGEDOWN, DIK_NEXT},
    {SDL_SCANCODE_INSERT, DIK_INSERT},
    {SDL_SCANCODE_DELETE, DIK_DELETE},
    {SDL_SCANCODE_LGUI, DIK_LWIN},
    {SDL_SCANCODE_RGUI, DIK_RWIN},
    {SDL_SCANCODE_APPLICATION, DIK_APPS},
    {SDL_SCANCODE_POWER, DIK_POWER},
    {SDL_SCANCODE_SLEEP, DIK_SLEEP},
    {SDL_SCANCODE_AC_SEARCH, DIK_WEBSEARCH},
    {SDL_SCANCODE_AC_BOOKMARKS, DIK_WEBFAVORITES},
    {SDL_SCANCODE_AC_REFRESH, DIK_WEBREFRESH},
    {SDL_SCANCODE_AC_STOP, DIK_WEBSTOP},
    {SDL_SCANCODE_AC_FORWARD, DIK_WEBFORWARD},
    {SDL_SCANCODE_AC_BACK, DIK_WEBBACK},
    {SDL_SCANCODE_COMPUTER, DIK_MYCOMPUTER},
    {SDL_SCANCODE_MAIL, DIK_MAIL},
    {SDL_SCANCODE_MEDIASELECT, DIK_MEDIASELECT},
};

// The DirectInput code of an SDL scancode, 0 for keys DirectInput has no code for.
static BYTE KeyCode(int scancode)
{
    static BYTE table[SDL_NUM_SCANCODES];
    static bool built = false;
    if (!built)
    {
        for (const auto& pair : keyPairs)
            table[pair.scancode] = pair.dik;
        built = true;
    }
    return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? table[scancode] : 0;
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
        ClearPending();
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
    void ReadKeyboard(BYTE keys[256]) override;
    void ReadMouse(DIMOUSESTATE* state) override;
    void SetExclusiveMouse(bool on) override;

    HWND window = nullptr;
    Uint32 windowId = 0;
    bool lostFocus = false; // the window lost the focus while the device was acquired
    BYTE pressedKeys[256];  // keys pressed since the last read, by DirectInput code
    BYTE pressedButtons[4]; // buttons pressed since the last read, by DirectInput order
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
        if (event.type == SDL_KEYDOWN)
            pressedKeys[KeyCode(event.key.keysym.scancode)] = 0x80;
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
        if (ButtonIndex(event.button.button) >= 0)
            pressedButtons[ButtonIndex(event.button.button)] = 0x80;
        break;
    }
}

void CDirectInputDevice::ClearPending()
{
    memset(pressedKeys, 0, sizeof(pressedKeys));
    memset(pressedButtons, 0, sizeof(pressedButtons));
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
void CDirectInputDevice::ReadKeyboard(BYTE keys[256])
{
    int count = 0;
    const Uint8* held = SDL_GetKeyboardState(&count);
    memcpy(keys, pressedKeys, sizeof(pressedKeys));
    for (int scancode = 0; scancode < count; ++scancode)
        if (held[scancode] && KeyCode(scancode))
            keys[KeyCode(scancode)] = 0x80;
    keys[0] = 0; // scancodes without a DirectInput code collect there
    memset(pressedKeys, 0, sizeof(pressedKeys));
}

// Motion since the previous read (SDL warps the pointer and keeps counting relative motion while
// the focus is away, which the first read after an acquisition drops).
void CDirectInputDevice::ReadMouse(DIMOUSESTATE* state)
{
    state->lX = motionX;
    state->lY = motionY;
    state->lZ = motionZ;
    Uint32 held = SDL_GetMouseState(nullptr, nullptr);
    static const int sdlButtons[4] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE,
                                      SDL_BUTTON_X1};
    for (int i = 0; i < 4; ++i)
        state->rgbButtons[i] = (held & SDL_BUTTON(sdlButtons[i])) ? 0x80 : pressedButtons[i];
    ClearPending();
}
