// Pointer.cpp: the mouse capture and the cursor's display count, alike for every backend; the
// backend captures and shows the pointer itself.
#include "platform/core/Backend.h"

static HWND captureWindow = nullptr;

HWND WINAPI SetCapture(HWND handle)
{
    HWND previous = GetCapture();
    if (!IsWindow(handle))
        return previous;
    captureWindow = handle;
    BackendCaptureMouse(handle, true);
    return previous;
}

HWND WINAPI GetCapture()
{
    if (captureWindow && !IsWindow(captureWindow))
        captureWindow = nullptr;
    return captureWindow;
}

BOOL WINAPI ReleaseCapture()
{
    HWND released = captureWindow;
    captureWindow = nullptr;
    if (released)
        BackendCaptureMouse(released, false);
    return TRUE;
}

int WINAPI ShowCursor(BOOL show)
{
    static int displayCount = 0;
    displayCount += show ? 1 : -1;
    BackendShowCursor(displayCount >= 0);
    return displayCount;
}
