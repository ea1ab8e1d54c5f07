// Keyboard.cpp: the system keyboard: creation, the read / re-acquire / read rule, acquisition.
#include "input/Keyboard.h"

#include <cstring>

CKeyboard::CKeyboard(IDirectInput8A* directInput, HWND window)
{
    directInput->CreateDevice(GUID_SysKeyboard, &device, nullptr);
    if (device)
    {
        device->SetDataFormat(&c_dfDIKeyboard);
        device->SetCooperativeLevel(window, DISCL_FOREGROUND | DISCL_NONEXCLUSIVE);
        device->Acquire();
    }
    memset(keys, 0, sizeof(keys));
}

CKeyboard::~CKeyboard()
{
    if (!device)
        return;
    device->Unacquire();
    device->Release();
}

bool CKeyboard::Update()
{
    if (!device)
        return false;
    if (SUCCEEDED(device->GetDeviceState(sizeof(keys), keys)))
        return true;
    // A foreground device is lost whenever the window leaves the foreground; one retry per read.
    if (FAILED(device->Acquire()))
        return false;
    return SUCCEEDED(device->GetDeviceState(sizeof(keys), keys));
}

bool CKeyboard::Acquire()
{
    memset(keys, 0, sizeof(keys));
    return device && SUCCEEDED(device->Acquire());
}
