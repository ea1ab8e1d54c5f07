// Clock.cpp: the performance counter and sleeping, on the backend's clock.
#include "platform/core/Backend.h"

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
