// Mouse.cpp: the system mouse: creation, the read / re-acquire / read rule, acquisition.
#include "input/Mouse.h"

#include <cstring>

CMouse::CMouse(IDirectInput8A* directInput, HWND window, bool exclusive)
{
    memset(&state, 0, sizeof(state));
    directInput->CreateDevice(GUID_SysMouse, &device, nullptr);
    if (!device)
        return;
    device->SetDataFormat(&c_dfDIMouse);
    DWORD level = exclusive ? DISCL_EXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY
                            : DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
    device->SetCooperativeLevel(window, level);
    device->Acquire();
    device->GetDeviceState(sizeof(state), &state);
}

CMouse::~CMouse()
{
    if (!device)
        return;
    device->Unacquire();
    device->Release();
}

bool CMouse::Update()
{
    if (!device)
        return false;
    if (SUCCEEDED(device->GetDeviceState(sizeof(state), &state)))
        return true;
    // A foreground device is lost whenever the window leaves the foreground; one retry per read.
    if (FAILED(device->Acquire()))
        return false;
    return SUCCEEDED(device->GetDeviceState(sizeof(state), &state));
}

bool CMouse::Acquire()
{
    return device && SUCCEEDED(device->Acquire());
}
