// Input.h: the input object: the DirectInput interface and the keyboard, mouse and joystick it was
// asked for.
#pragma once

#include "platform/dinput.h"

class CKeyboard;
class CMouse;
class CJoystick;

class CInput
{
  public:
    // Device bits for Initialize, to be combined.
    enum
    {
        KEYBOARD = 1,
        MOUSE = 2,
        JOYSTICK = 4
    };

    // No DirectInput interface and no device until Initialize.
    CInput() = default;
    // Deletes the devices (each unacquires and releases its own), then releases the DirectInput
    // interface.
    ~CInput();
    CInput(const CInput&) = delete;
    CInput& operator=(const CInput&) = delete;

    // Creates the DirectInput interface and the devices whose bits are set (the mouse always
    // exclusive); false, with no device created, when the interface cannot be created.
    bool Initialize(HWND window, HINSTANCE instance, int deviceFlags);
    // Reads every present device once (keyboard, mouse, joystick); always true.
    bool Update();
    // Acquires the keyboard (clearing its keys) and the mouse, each when present.
    void Acquire();

    // Shared with the window and the polling.
    CKeyboard* keyboard = nullptr;         // present when the keyboard was asked for
    CMouse* mouse = nullptr;               // present when the mouse was asked for
    CJoystick* joystick = nullptr;         // present when the joystick was asked for
    IDirectInput8A* directInput = nullptr; // one reference, from Initialize
};
