// Input.cpp: the input object: DirectInput set-up, reading and acquiring every present device,
// release.
#include "input/Input.h"

#include "input/Joystick.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"

// Owns one DirectInput interface and the requested devices made from it. Initialize must create
// the interface first, and destruction goes the other way, releasing it last; Update and Acquire
// skip absent devices.
CInput::~CInput()
{
    delete keyboard;
    delete mouse;
    delete joystick;
    if (directInput)
        directInput->Release();
}

bool CInput::Initialize(HWND window, HINSTANCE instance, int deviceFlags)
{
    void* created = nullptr;
    if (FAILED(DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8A, &created,
                                  nullptr)))
        return false;
    directInput = static_cast<IDirectInput8A*>(created);
    if (deviceFlags & KEYBOARD)
        keyboard = new CKeyboard(directInput, window);
    if (deviceFlags & MOUSE)
        mouse = new CMouse(directInput, window, true);
    if (deviceFlags & JOYSTICK)
        joystick = new CJoystick(directInput, instance);
    return true;
}

bool CInput::Update()
{
    // The devices' results are dropped here, so a failed read shows only as keys or mouse state
    // left unchanged.
    if (keyboard)
        keyboard->Update();
    if (mouse)
        mouse->Update();
    if (joystick)
        joystick->Update();
    return true;
}

void CInput::Acquire()
{
    // The joystick has nothing to acquire.
    if (keyboard)
        keyboard->Acquire();
    if (mouse)
        mouse->Acquire();
}
