// Mouse.h: the DirectInput system mouse, read as relative motion and button bytes.
#pragma once

#include "platform/dinput.h"

class CMouse
{
  public:
    // Creates the system mouse (exclusive: foreground, exclusive, no Windows key; otherwise
    // foreground and non-exclusive), acquires it and reads it once; results are not tested, and a
    // mouse that cannot be created leaves device null (every read and acquisition then fails).
    CMouse(IDirectInput8A* directInput, HWND window, bool exclusive);
    // Unacquires and releases the device.
    ~CMouse();
    CMouse(const CMouse&) = delete;
    CMouse& operator=(const CMouse&) = delete;

    // Reads the state; on failure acquires once and reads again. False when that read fails too
    // (state untouched).
    bool Update();
    // Acquires the device, leaving state alone; false when it cannot be acquired (not in the
    // foreground).
    bool Acquire();

    // Shared with the polling, which reads state directly.
    LPDIRECTINPUTDEVICE8A device = nullptr; // the system mouse, one reference
    DIMOUSESTATE state; // motion since the previous read and the buttons; zero until the first read
};
