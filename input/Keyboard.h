// Keyboard.h: the DirectInput system keyboard, read as a 256-byte table of keys indexed by
// DirectInput key code.
#pragma once

#include "platform/dinput.h"

class CKeyboard
{
  public:
    // Creates the system keyboard, foreground and non-exclusive, and acquires it; results are not
    // tested, and a keyboard that cannot be created leaves device null (every read and acquisition
    // then fails).
    CKeyboard(IDirectInput8A* directInput, HWND window);
    // Unacquires and releases the device.
    ~CKeyboard();
    CKeyboard(const CKeyboard&) = delete;
    CKeyboard& operator=(const CKeyboard&) = delete;

    // Reads the keys; on failure acquires once and reads again. False when that read fails too
    // (keys untouched).
    bool Update();
    // Clears every key, then acquires the device; false when it cannot be acquired (not in the
    // foreground).
    bool Acquire();

    // Shared with the polling, which reads keys directly.
    LPDIRECTINPUTDEVICE8A device = nullptr; // the system keyboard, one reference
    BYTE keys[256]; // bit 7 set for a key that is down; all zero until the first read
};
