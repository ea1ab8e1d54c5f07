// Window.h: CWindow, the web backend's object behind a window handle: procedure, sizes and state;
// the page's canvas is its surface.
#pragma once

#include <string>

#include "platform/win32.h"

class CWindow
{
  public:
    // A window that draws on the page's canvas.
    CWindow(WNDPROC proc, const char* title, DWORD style, DWORD exStyle, int clientWidth,
            int clientHeight);

    // The handle and device context of this window.
    HWND Handle();
    HDC Dc();
    // The live window behind a handle or a device context; null for none of ours.
    static CWindow* FromHandle(HWND window);
    static CWindow* FromDc(HDC dc);
    // The page's one window; null before it is made and after it is destroyed.
    static CWindow* Only();
    // Adds to or removes from the live windows.
    static void Register(CWindow* window);
    static void Unregister(CWindow* window);

    // Calls the window procedure with one message and returns its result.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
    // Sends WM_SIZE for the client area: SIZE_MINIMIZED (0 by 0) or SIZE_RESTORED with the client
    // size.
    void SendSize();

    // State shared by the backend's window, message and GDI parts.
    WNDPROC proc;
    std::string title;
    DWORD style;
    DWORD exStyle;
    int clientWidth, clientHeight;
    LONG_PTR userData = 0;
    int pixelFormat = 0; // 1-based index of the format set, 0 before SetPixelFormat
    bool visible = false;
    bool minimized = false;
    bool needsPaint = true;  // a WM_PAINT is due
    bool destroying = false; // DestroyWindow has begun

  private:
    char dcTag = 0; // its address is the window's device context
};
