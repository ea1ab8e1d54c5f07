// Joystick.h: the joystick slot of the input object, a placeholder that holds no device.
#pragma once

#include "platform/dinput.h"

class CJoystick
{
  public:
    // Does nothing: no joystick device is created.
    CJoystick(IDirectInput8A* directInput, HINSTANCE instance);

    // Does nothing; always true.
    bool Update();

    LPDIRECTINPUTDEVICE8A device = nullptr; // never set
};
