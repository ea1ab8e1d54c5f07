// Joystick.cpp: the joystick placeholder, which creates and reads nothing.
#include "input/Joystick.h"

CJoystick::CJoystick(IDirectInput8A*, HINSTANCE) {}

bool CJoystick::Update()
{
    return true;
}
