// Window.h: CWindow, the web backend's object behind a window handle: the shared window state; the
// page's canvas is its surface.
#pragma once

#include "platform/core/WindowBase.h"

class CWindow : public CWindowBase
{
  public:
    // A window that draws on the page's canvas.
    CWindow(WNDPROC proc, const char* title, DWORD style, DWORD exStyle, int clientWidth,
            int clientHeight);

    // The live window behind a handle or a device context; null for none of ours. Every live
    // window of this backend is a CWindow.
    static CWindow* FromHandle(HWND window);
    static CWindow* FromDc(HDC dc);
    // The page's one window; null before it is made and after it is destroyed.
    static CWindow* Only();
};
