// DirectInputTest.cpp: the DirectInput keyboard and mouse in a real window under Xvfb, driven with
// xdotool.
#include "platform/dinput.h"
#include "platform/win32.h"

#include "platform/linux/Sdl.h"
#include "tests/platform/TestWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

static int mouseMoves = 0;
// The last key message and its window: the keyboard's messages go on while DirectInput reads it,
// so they tell when the display's key events have been pumped.
static CRecordedMessage lastKey = {};
static HWND lastKeyWindow = nullptr;

// Whether the last key message was `message` for `key` in `window`.
static bool LastKeyWas(HWND window, UINT message, WPARAM key)
{
    return lastKeyWindow == window && lastKey.message == message && lastKey.wParam == key;
}

static LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE)
        ++mouseMoves;
    if (message == WM_KEYDOWN || message == WM_KEYUP)
    {
        lastKey = {message, wParam, lParam};
        lastKeyWindow = window;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Runs xdotool with the arguments and returns its first line of output.
static std::string Xdo(const std::string& arguments)
{
    std::string output;
    // popen hands the command to a shell, which is why the search patterns carry single quotes.
    FILE* pipe = popen(("xdotool " + arguments).c_str(), "r");
    // A failed start gives the same empty string as a command that prints nothing, so callers that
    // need an answer check for empty.
    if (!pipe)
        return output;
    char line[256];
    if (fgets(line, sizeof(line), pipe))
        output = line;
    // pclose waits for xdotool to end, so its events have been sent by the time a test goes on.
    pclose(pipe);
    // A window id goes into the next command line, so "123\n" has to become "123".
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

// Pumps until the window's focus is as wanted.
static bool WaitForFocus(HWND window, bool wanted)
{
    return PumpUntil([&] { return SdlHasFocus(window) == wanted; });
}

// A window of the layer with the focus, the system keyboard (foreground, non-exclusive) and the
// exclusive system mouse, both acquired and read once.
class DirectInputWindow : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, getenv("DISPLAY")) << "needs an X display";
        // SDL drops a click that comes within 10 ms of the window's focus, as the click that gave
        // it; these tests click as soon as the devices are acquired, which a fast machine does
        // within that time.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = CountingProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DirectInputTest";
        RegisterClassA(&windowClass);
        window = MakeWindow("DirectInput test", 0);
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(WaitForFocus(window, true));
        windowId = Xdo("search --name '^DirectInput test$'");
        ASSERT_FALSE(windowId.empty());

        void* created = nullptr;
        ASSERT_EQ(DI_OK, DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION,
                                            IID_IDirectInput8A, &created, nullptr));
        directInput = static_cast<IDirectInput8A*>(created);
        ASSERT_EQ(DI_OK, directInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr));
        ASSERT_EQ(DI_OK, directInput->CreateDevice(GUID_SysMouse, &mouse, nullptr));
        ASSERT_EQ(DI_OK, keyboard->SetDataFormat(&c_dfDIKeyboard));
        ASSERT_EQ(DI_OK, mouse->SetDataFormat(&c_dfDIMouse));
        ASSERT_EQ(DI_OK,
                  keyboard->SetCooperativeLevel(window, DISCL_FOREGROUND | DISCL_NONEXCLUSIVE));
        ASSERT_EQ(DI_OK, mouse->SetCooperativeLevel(window, DISCL_FOREGROUND | DISCL_EXCLUSIVE |
                                                                DISCL_NOWINKEY));
        ASSERT_EQ(DI_OK, keyboard->Acquire());
        ASSERT_EQ(DI_OK, mouse->Acquire());
        ASSERT_EQ(DI_OK, ReadKeys());
        ASSERT_EQ(DI_OK, ReadMouse());
    }

    void TearDown() override
    {
        if (keyboard)
            keyboard->Release();
        if (mouse)
            mouse->Release();
        if (directInput)
            directInput->Release();
        if (other)
            DestroyWindow(other);
        if (window)
            DestroyWindow(window);
        PumpWaiting();
    }

    HWND MakeWindow(const char* title, int x)
    {
        HWND made = CreateWindowExA(0, "DirectInputTest", title, WS_OVERLAPPEDWINDOW, x, 0, 320,
                                    240, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!made)
            return nullptr;
        ShowWindow(made, SW_SHOW);
        SetForegroundWindow(made);
        SetFocus(made);
        PumpWaiting();
        return made;
    }

    // Another X window takes the focus, as when the user clicks elsewhere.
    void FocusAway()
    {
        if (!other)
            other = MakeWindow("DirectInput other", 400);
        ASSERT_NE(nullptr, other);
        std::string otherId;
        ASSERT_TRUE(PumpUntil(
            [&] { return !(otherId = Xdo("search --name '^DirectInput other$'")).empty(); }));
        Xdo("windowfocus --sync " + otherId);
        ASSERT_TRUE(WaitForFocus(window, false));
    }

    void FocusBack()
    {
        Xdo("windowfocus --sync " + windowId);
        ASSERT_TRUE(WaitForFocus(window, true));
    }

    HRESULT ReadKeys() { return keyboard->GetDeviceState(sizeof(keys), keys); }
    HRESULT ReadMouse() { return mouse->GetDeviceState(sizeof(state), &state); }
    // Reads the keyboard, frame by frame, until key `dik` reads `value`.
    bool ReadKeysUntil(int dik, BYTE value)
    {
        return PumpUntil([&] { return ReadKeys() == DI_OK && keys[dik] == value; });
    }
    // Reads the mouse, frame by frame, until button `button` reads `value`. A failure says what the
    // last read gave and where the pointer was, so that a lost click can be told from a lost
    // device.
    testing::AssertionResult ReadMouseUntilButton(int button, BYTE value)
    {
        HRESULT read = DI_OK;
        if (PumpUntil(
                [&] { return (read = ReadMouse()) == DI_OK && state.rgbButtons[button] == value; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "button " << button << " read " << int(state.rgbButtons[button]) << ", not "
               << int(value) << " (last read 0x" << std::hex << static_cast<unsigned long>(read)
               << std::dec << ", focus " << SdlHasFocus(window) << ", pointer "
               << Xdo("getmouselocation") << ")";
    }
    // Reads the mouse, frame by frame, until the reads add up to a motion of (x, y, z); false when
    // a read fails or they go past it.
    bool ReadMouseUntilMoved(LONG x, LONG y, LONG z)
    {
        LONG sumX = 0, sumY = 0, sumZ = 0;
        return PumpUntil(
                   [&]
                   {
                       if (ReadMouse() != DI_OK)
                           return true;
                       sumX += state.lX;
                       sumY += state.lY;
                       sumZ += state.lZ;
                       return sumX == x && sumY == y && sumZ == z;
                   }) &&
               sumX == x && sumY == y && sumZ == z;
    }
    int KeysDown()
    {
        int down = 0;
        for (BYTE key : keys)
            down += (key & 0x80) ? 1 : 0;
        return down;
    }

    // The codes of the keys down, for failure messages.
    std::string DownList()
    {
        std::string list;
        // The index is the DIK code itself, so a held W, DIK_W = 17, is listed as " 17".
        for (int key = 0; key < 256; ++key)
            if (keys[key] & 0x80)
                list += " " + std::to_string(key);
        return list;
    }

    HWND window = nullptr;
    HWND other = nullptr;
    std::string windowId;
    IDirectInput8A* directInput = nullptr;
    LPDIRECTINPUTDEVICE8A keyboard = nullptr;
    LPDIRECTINPUTDEVICE8A mouse = nullptr;
    BYTE keys[256] = {};
    DIMOUSESTATE state = {};
};

TEST_F(DirectInputWindow, HeldKeysReadDownInEveryReadUntilReleased)
{
    struct Case
    {
        const char* key;
        int dik;
    } cases[] = {
        {"w", DIK_W},
        {"s", DIK_S},
        {"a", DIK_A},
        {"d", DIK_D},
        {"KP_Add", DIK_ADD},
        {"KP_Subtract", DIK_SUBTRACT},
        {"Escape", DIK_ESCAPE},
        {"Up", DIK_UP},
        {"Left", DIK_LEFT},
        {"space", DIK_SPACE},
        {"Return", DIK_RETURN},
        {"KP_Enter", DIK_NUMPADENTER},
        {"Control_L", DIK_LCONTROL},
        {"Shift_L", DIK_LSHIFT},
        {"F12", DIK_F12},
        {"1", DIK_1},
        {"Delete", DIK_DELETE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        Xdo(std::string("keydown ") + c.key);
        ASSERT_TRUE(ReadKeysUntil(c.dik, 0x80));
        for (int read = 0; read < 3; ++read)
        {
            PumpWaiting();
            ASSERT_EQ(DI_OK, ReadKeys());
            EXPECT_EQ(0x80, keys[c.dik]) << "read " << read;
            EXPECT_EQ(1, KeysDown()) << "read " << read << ", down:" << DownList();
        }
        Xdo(std::string("keyup ") + c.key);
        ASSERT_TRUE(ReadKeysUntil(c.dik, 0));
        EXPECT_EQ(0, KeysDown()) << "down:" << DownList();
    }
}

TEST_F(DirectInputWindow, QuickTapsReadDownOnce)
{
    // The window's loop takes the press and the release before the read, as between two frames.
    Xdo("key x");
    ASSERT_TRUE(PumpUntil([&] { return LastKeyWas(window, WM_KEYUP, 'X'); }));
    ASSERT_EQ(DI_OK, ReadKeys());
    EXPECT_EQ(0x80, keys[DIK_X]);
    ASSERT_EQ(DI_OK, ReadKeys());
    EXPECT_EQ(0, keys[DIK_X]);

    // Several taps between two reads, the last one read straight after the tap.
    Xdo("key KP_Add KP_Subtract Escape");
    ASSERT_EQ(DI_OK, ReadKeys());
    EXPECT_EQ(0x80, keys[DIK_ADD]);
    EXPECT_EQ(0x80, keys[DIK_SUBTRACT]);
    EXPECT_EQ(0x80, keys[DIK_ESCAPE]);
    EXPECT_EQ(3, KeysDown());
    ASSERT_EQ(DI_OK, ReadKeys());
    EXPECT_EQ(0, KeysDown());
}

TEST_F(DirectInputWindow, MouseReadsMotionSinceTheLastReadButtonsAndWheel)
{
    Xdo("mousemove_relative -- 30 -20");
    EXPECT_TRUE(ReadMouseUntilMoved(30, -20, 0)) << state.lX << ", " << state.lY;
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(0, state.lX) << "a mouse at rest reads 0";
    EXPECT_EQ(0, state.lY);

    Xdo("mousedown 1");
    ASSERT_TRUE(ReadMouseUntilButton(0, 0x80));
    for (int read = 0; read < 3; ++read)
    {
        PumpWaiting();
        ASSERT_EQ(DI_OK, ReadMouse());
        EXPECT_EQ(0x80, state.rgbButtons[0]) << "read " << read;
        EXPECT_EQ(0, state.rgbButtons[1] | state.rgbButtons[2] | state.rgbButtons[3]);
    }
    Xdo("mouseup 1");
    EXPECT_TRUE(ReadMouseUntilButton(0, 0));

    // Clicks shorter than a frame read once, in DirectInput's order: right is 1, middle is 2.
    Xdo("click 3");
    ASSERT_TRUE(ReadMouseUntilButton(1, 0x80));
    EXPECT_EQ(0, state.rgbButtons[2]);
    Xdo("click 2");
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(0, state.rgbButtons[1]);
    EXPECT_EQ(0x80, state.rgbButtons[2]);

    // The wheel, 120 per notch: up is positive.
    Xdo("click --repeat 2 4");
    EXPECT_TRUE(ReadMouseUntilMoved(0, 0, 240)) << state.lZ;
    Xdo("click 5");
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(-120, state.lZ);
}

TEST_F(DirectInputWindow, ExclusiveMouseStopsTheWindowsMouseMessages)
{
    mouseMoves = 0;
    Xdo("mousemove_relative -- 15 10");
    // Once the reads have taken the motion in, its messages would be waiting.
    EXPECT_TRUE(ReadMouseUntilMoved(15, 10, 0));
    PumpWaiting();
    EXPECT_EQ(0, mouseMoves) << "no mouse messages while the exclusive mouse is acquired";

    ASSERT_EQ(DI_OK, mouse->Unacquire());
    EXPECT_EQ(DIERR_NOTACQUIRED, ReadMouse());
    Xdo("mousemove_relative -- 15 10");
    EXPECT_TRUE(PumpUntil([] { return mouseMoves > 0; }))
        << "mouse messages come back once it is unacquired";
}

TEST_F(DirectInputWindow, LosingTheFocusLosesTheDevicesUntilItReturns)
{
    FocusAway();
    EXPECT_EQ(DIERR_INPUTLOST, ReadKeys());
    EXPECT_EQ(DIERR_INPUTLOST, ReadMouse());
    EXPECT_EQ(DIERR_NOTACQUIRED, ReadKeys());
    EXPECT_EQ(DIERR_NOTACQUIRED, ReadMouse());
    EXPECT_EQ(DIERR_OTHERAPPHASPRIO, keyboard->Acquire());
    EXPECT_EQ(DIERR_OTHERAPPHASPRIO, mouse->Acquire());

    // Motion and a held key while away must not show up once the focus is back. The key reaches
    // the other window after the motion, as the display sent them.
    Xdo("mousemove_relative -- 40 25");
    Xdo("keydown q");
    ASSERT_TRUE(PumpUntil([&] { return LastKeyWas(other, WM_KEYDOWN, 'Q'); }));
    Xdo("keyup q");
    FocusBack();
    // Not acquired, the mouse gives the window its messages again: the motion has been pumped.
    mouseMoves = 0;
    Xdo("mousemove_relative -- 40 25");
    ASSERT_TRUE(PumpUntil([] { return mouseMoves > 0; }));
    ASSERT_EQ(DI_OK, keyboard->Acquire());
    ASSERT_EQ(DI_OK, mouse->Acquire());
    ASSERT_EQ(DI_OK, ReadKeys());
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(0, KeysDown());
    EXPECT_EQ(0, state.lX) << "no stale motion after the focus returns";
    EXPECT_EQ(0, state.lY);

    // The key comes after the motion: once it reads down, the motion is in too.
    Xdo("mousemove_relative -- 7 -8");
    Xdo("keydown w");
    EXPECT_TRUE(ReadKeysUntil(DIK_W, 0x80));
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(7, state.lX);
    EXPECT_EQ(-8, state.lY);
    Xdo("keyup w");
}

TEST_F(DirectInputWindow, FocusAwayAndBackBetweenTwoReadsStillLosesTheDevices)
{
    FocusAway();
    FocusBack();
    // No read took place while the focus was away, yet the loss must still be reported once to
    // each device.
    EXPECT_EQ(DIERR_INPUTLOST, ReadKeys());
    EXPECT_EQ(DIERR_INPUTLOST, ReadMouse());
    EXPECT_EQ(DI_OK, keyboard->Acquire());
    EXPECT_EQ(DI_OK, mouse->Acquire());
    EXPECT_EQ(DI_OK, ReadKeys());
    EXPECT_EQ(DI_OK, ReadMouse());
}

TEST_F(DirectInputWindow, BadCallsAreRefused)
{
    // Starts as a non-null value, so the check for nullptr proves that the failing call cleared
    // it.
    void* created = reinterpret_cast<void*>(1);
    EXPECT_EQ(DIERR_OLDDIRECTINPUTVERSION,
              DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &created, nullptr));
    EXPECT_EQ(nullptr, created);
    EXPECT_EQ(DIERR_NOINTERFACE,
              DirectInput8Create(nullptr, 0x0800, IID_IUnknown, &created, nullptr));
    LPDIRECTINPUTDEVICE8A device = nullptr;
    EXPECT_EQ(DIERR_DEVICENOTREG, directInput->CreateDevice(GUID_NULL, &device, nullptr));
    EXPECT_EQ(nullptr, device);

    // 16 bytes is the size of DIMOUSESTATE, right for the mouse but not for the 256-byte keyboard
    // format.
    EXPECT_EQ(DIERR_INVALIDPARAM, keyboard->GetDeviceState(16, &state))
        << "wrong size for the keyboard";
    EXPECT_EQ(DIERR_INVALIDPARAM, mouse->GetDeviceState(256, keys)) << "wrong size for the mouse";
    EXPECT_EQ(DIERR_ACQUIRED, mouse->SetDataFormat(&c_dfDIMouse));
    EXPECT_EQ(DI_NOEFFECT, mouse->Acquire());
    // Needed for the checks below: an acquired mouse would answer DIERR_ACQUIRED before its format
    // was judged.
    ASSERT_EQ(DI_OK, mouse->Unacquire());
    EXPECT_EQ(DIERR_INVALIDPARAM, mouse->SetDataFormat(&c_dfDIKeyboard));
    // Foreground and background exclude each other, so a call with both flags is refused.
    EXPECT_EQ(
        DIERR_INVALIDPARAM,
        mouse->SetCooperativeLevel(window, DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_EXCLUSIVE));
    EXPECT_EQ(E_HANDLE, mouse->SetCooperativeLevel(reinterpret_cast<HWND>(&state),
                                                   DISCL_FOREGROUND | DISCL_EXCLUSIVE));
}
