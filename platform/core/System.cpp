// System.cpp: the performance counter, sleeping and message boxes on the backend's clock and boxes,
// with the test seam's hook answering boxes first.
#include "platform/core/Backend.h"
#include "platform/seams/MessageBoxSeam.h"

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    count->QuadPart = BackendClockCount();
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = BackendClockFrequency();
    return TRUE;
}

void WINAPI Sleep(DWORD milliseconds)
{
    BackendSleep(milliseconds);
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    if (MessageBoxHook hook = PlatformMessageBoxHook())
        return hook(owner, text, caption, type);
    return BackendShowMessageBox(owner, caption ? caption : "Error", text ? text : "", type);
}
