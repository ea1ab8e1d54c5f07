// WindowCreation.cpp: making, showing and minimising windows, in the steps every backend's windows
// take; the backend gives each its surface.
#include <algorithm>

#include "platform/core/Backend.h"
#include "platform/core/WindowBase.h"
#include "platform/core/WindowClass.h"

// Creates a window in a fixed order: class lookup, client size, backend object, registration,
// WM_CREATE, backend finish, WM_SIZE and, for WS_VISIBLE, showing. The procedure can destroy the
// window during these messages, so the handle is checked again before going on. Showing and
// minimising update the shared flags alongside the backend, and a change of the minimised state
// also sends WM_SIZE.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param)
{
    const CWindowClass* windowClass = FindWindowClass(className);
    if (!windowClass || !BackendCanMakeWindow(*windowClass))
        return nullptr;
    // A default x sets y to 0 too, whatever y was passed.
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (width == CW_USEDEFAULT)
        width = 640, height = 480;
    // The size asked for includes the frame; the client area is what is left inside it.
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // With WS_THICKFRAME and WS_CAPTION the frame is 4 at the sides and bottom and 23 on top, so
    // 640 by 480 leaves 632 by 453.
    int clientWidth = std::max(0, width - (frame.right - frame.left));
    int clientHeight = std::max(0, height - (frame.bottom - frame.top));
    CWindowBase* window =
        BackendNewWindow(windowClass->proc, windowName, style, exStyle, x - frame.left,
                         y - frame.top, clientWidth, clientHeight);
    // Must precede WM_CREATE, whose handler may already pass the handle to calls that search the
    // live windows.
    CWindowBase::Register(window);
    HWND handle = window->Handle();

    CREATESTRUCTA create = {
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    if (!window->SendCreate(create))
        return nullptr;
    if (!BackendFinishWindow(window))
    {
        DestroyWindow(handle);
        return nullptr;
    }
    window->SendSize();
    if (!IsWindow(handle))
        return nullptr;
    if (style & WS_VISIBLE)
        ShowWindow(handle, SW_SHOW);
    return handle;
}

// A minimised window has no client area to paint; restored, it is painted anew.
static void SetMinimized(CWindowBase* window, bool minimized)
{
    if (window->minimized == minimized)
        return;
    // Set before SendSize, which reads it to choose between SIZE_MINIMIZED and SIZE_RESTORED.
    window->minimized = minimized;
    window->needsPaint = !minimized;
    BackendMinimizeWindow(window, minimized);
    window->SendSize();
}

BOOL WINAPI ShowWindow(HWND handle, int command)
{
    CWindowBase* window = CWindowBase::FromHandle(handle);
    if (!window)
        return FALSE;
    // Saved first, as the result is the earlier visibility and the window may be gone after
    // WM_SIZE.
    BOOL wasVisible = window->visible ? TRUE : FALSE;
    if (command == SW_HIDE)
    {
        BackendShowWindow(window, false);
        window->visible = false;
        return wasVisible;
    }
    if (!window->visible)
    {
        BackendShowWindow(window, true);
        window->visible = true;
        window->needsPaint = true;
    }
    // Other commands, such as SW_SHOW, leave the minimised state as it is.
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE)
        SetMinimized(window, true);
    else if (command == SW_RESTORE || command == SW_SHOWNORMAL || command == SW_SHOWDEFAULT ||
             command == SW_SHOWMAXIMIZED)
        SetMinimized(window, false);
    return wasVisible;
}
