// DirectInputTest.cpp: the DirectInput keyboard and mouse in a real window under Xvfb, driven with
// xdotool.
#include "platform/dinput.h"
#include "platform/win32.h"

#include "platform/linux/Sdl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

static int mouseMoves = 0;

static LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE)
        ++mouseMoves;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Runs xdotool with the arguments and returns its first line of output.
static std::string Xdo(const std::string& arguments)
{
    std::string output;
    FILE* pipe = popen(("xdotool " + arguments).c_str(), "r");
    if (!pipe)
        return output;
    char line[256];
    if (fgets(line, sizeof(line), pipe))
        output = line;
    pclose(pipe);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

// Runs the window's message loop for a while, as the program does between frames.
static void Pump(int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 5)
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(5);
    }
}

// Pumps until the window's focus is as wanted; false after two seconds.
static bool WaitForFocus(HWND window, bool wanted)
{
    for (int waited = 0; waited < 2000; waited += 20)
    {
        if (SdlHasFocus(window) == wanted)
            return true;
        Pump(20);
    }
    return false;
}

// A window of the layer with the focus, the system keyboard (foreground, non-exclusive) and the
// exclusive system mouse, both acquired and read once.
class DirectInputWindow : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, getenv("DISPLAY")) << "needs an X display";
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
        Pump(20);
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
        Pump(50);
        return made;
    }

    // Another X window takes the focus, as when the user clicks elsewhere.
    void FocusAway()
    {
        if (!other)
            other = MakeWindow("DirectInput other", 400);
        ASSERT_NE(nullptr, other);
        std::string otherId = Xdo("search --name '^DirectInput other$'");
        ASSERT_FALSE(otherId.empty());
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
        Pump(60);
        for (int read = 0; read < 3; ++read)
        {
            ASSERT_EQ(DI_OK, ReadKeys());
            EXPECT_EQ(0x80, keys[c.dik]) << "read " << read;
            EXPECT_EQ(1, KeysDown()) << "read " << read << ", down:" << DownList();
            Pump(30);
        }
        Xdo(std::string("keyup ") + c.key);
        Pump(60);
        ASSERT_EQ(DI_OK, ReadKeys());
        EXPECT_EQ(0, KeysDown());
    }
}

TEST_F(DirectInputWindow, QuickTapsReadDownOnce)
{
    // The window's loop takes the press and the release before the read, as between two frames.
    Xdo("key x");
    Pump(60);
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
    Pump(60);
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(30, state.lX);
    EXPECT_EQ(-20, state.lY);
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(0, state.lX) << "a mouse at rest reads 0";
    EXPECT_EQ(0, state.lY);

    Xdo("mousedown 1");
    Pump(60);
    for (int read = 0; read < 3; ++read)
    {
        ASSERT_EQ(DI_OK, ReadMouse());
        EXPECT_EQ(0x80, state.rgbButtons[0]) << "read " << read;
        EXPECT_EQ(0, state.rgbButtons[1] | state.rgbButtons[2] | state.rgbButtons[3]);
        Pump(30);
    }
    Xdo("mouseup 1");
    Pump(60);
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(0, state.rgbButtons[0]);

    // Clicks shorter than a frame read once, in DirectInput's order: right is 1, middle is 2.
    Xdo("click 3");
    Pump(30);
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(0x80, state.rgbButtons[1]);
    EXPECT_EQ(0, state.rgbButtons[2]);
    Xdo("click 2");
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(0, state.rgbButtons[1]);
    EXPECT_EQ(0x80, state.rgbButtons[2]);

    // The wheel, 120 per notch: up is positive.
    Xdo("click --repeat 2 4");
    Pump(30);
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(240, state.lZ);
    Xdo("click 5");
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(-120, state.lZ);
}

TEST_F(DirectInputWindow, ExclusiveMouseStopsTheWindowsMouseMessages)
{
    mouseMoves = 0;
    Xdo("mousemove_relative -- 15 10");
    Pump(100);
    EXPECT_EQ(0, mouseMoves) << "no mouse messages while the exclusive mouse is acquired";
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(15, state.lX);

    ASSERT_EQ(DI_OK, mouse->Unacquire());
    EXPECT_EQ(DIERR_NOTACQUIRED, ReadMouse());
    Xdo("mousemove_relative -- 15 10");
    Pump(100);
    EXPECT_GT(mouseMoves, 0) << "mouse messages come back once it is unacquired";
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

    // Motion and a held key while away must not show up once the focus is back.
    Xdo("mousemove_relative -- 40 25");
    Xdo("keydown q");
    Pump(60);
    Xdo("keyup q");
    FocusBack();
    Xdo("mousemove_relative -- 40 25");
    Pump(60);
    ASSERT_EQ(DI_OK, keyboard->Acquire());
    ASSERT_EQ(DI_OK, mouse->Acquire());
    ASSERT_EQ(DI_OK, ReadKeys());
    ASSERT_EQ(DI_OK, ReadMouse());
    EXPECT_EQ(0, KeysDown());
    EXPECT_EQ(0, state.lX) << "no stale motion after the focus returns";
    EXPECT_EQ(0, state.lY);

    Xdo("mousemove_relative -- 7 -8");
    Xdo("keydown w");
    Pump(60);
    ASSERT_EQ(DI_OK, ReadMouse());
    ASSERT_EQ(DI_OK, ReadKeys());
    EXPECT_EQ(7, state.lX);
    EXPECT_EQ(-8, state.lY);
    EXPECT_EQ(0x80, keys[DIK_W]);
    Xdo("keyup w");
}

TEST_F(DirectInputWindow, FocusAwayAndBackBetweenTwoReadsStillLosesTheDevices)
{
    FocusAway();
    FocusBack();
    EXPECT_EQ(DIERR_INPUTLOST, ReadKeys());
    EXPECT_EQ(DIERR_INPUTLOST, ReadMouse());
    EXPECT_EQ(DI_OK, keyboard->Acquire());
    EXPECT_EQ(DI_OK, mouse->Acquire());
    EXPECT_EQ(DI_OK, ReadKeys());
    EXPECT_EQ(DI_OK, ReadMouse());
}

TEST_F(DirectInputWindow, BadCallsAreRefused)
{
    void* created = reinterpret_cast<void*>(1);
    EXPECT_EQ(DIERR_OLDDIRECTINPUTVERSION,
              DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8A, &created, nullptr));
    EXPECT_EQ(nullptr, created);
    EXPECT_EQ(DIERR_NOINTERFACE,
              DirectInput8Create(nullptr, 0x0800, IID_IUnknown, &created, nullptr));
    LPDIRECTINPUTDEVICE8A device = nullptr;
    EXPECT_EQ(DIERR_DEVICENOTREG, directInput->CreateDevice(GUID_NULL, &device, nullptr));
    EXPECT_EQ(nullptr, device);

    EXPECT_EQ(DIERR_INVALIDPARAM, keyboard->GetDeviceState(16, &state))
        << "wrong size for the keyboard";
    EXPECT_EQ(DIERR_INVALIDPARAM, mouse->GetDeviceState(256, keys)) << "wrong size for the mouse";
    EXPECT_EQ(DIERR_ACQUIRED, mouse->SetDataFormat(&c_dfDIMouse));
    EXPECT_EQ(DI_NOEFFECT, mouse->Acquire());
    ASSERT_EQ(DI_OK, mouse->Unacquire());
    EXPECT_EQ(DIERR_INVALIDPARAM, mouse->SetDataFormat(&c_dfDIKeyboard));
    EXPECT_EQ(
        DIERR_INVALIDPARAM,
        mouse->SetCooperativeLevel(window, DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_EXCLUSIVE));
    EXPECT_EQ(E_HANDLE, mouse->SetCooperativeLevel(reinterpret_cast<HWND>(&state),
                                                   DISCL_FOREGROUND | DISCL_EXCLUSIVE));
}
