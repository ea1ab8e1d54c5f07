// WindowBase.h: CWindowBase, what every backend's window object holds alike (no SDL or browser
// type): procedure, styles, client size, user value and paint state, and the live windows.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

class CWindowBase
{
  public:
    CWindowBase(WNDPROC proc, const char* title, DWORD style, DWORD exStyle, int clientWidth,
                int clientHeight);
    virtual ~CWindowBase() = default;
    CWindowBase(const CWindowBase&) = delete;
    CWindowBase& operator=(const CWindowBase&) = delete;

    // The handle and device context of this window.
    HWND Handle();
    HDC Dc();
    // The live window behind a handle or a device context; null for none of ours.
    static CWindowBase* FromHandle(HWND window);
    static CWindowBase* FromDc(HDC dc);
    // Every live window, oldest first.
    static const std::vector<CWindowBase*>& All();
    // Adds to or removes from the live windows.
    static void Register(CWindowBase* window);
    static void Unregister(CWindowBase* window);

    // Calls the window procedure with one message and returns its result.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
    // Sends WM_CREATE; false when the procedure refused the window (-1, after which it is
    // destroyed) or destroyed it itself.
    bool SendCreate(const CREATESTRUCTA& create);
    // Sends WM_SIZE for the client area: SIZE_MINIMIZED (0 by 0) or SIZE_RESTORED with the client
    // size.
    void SendSize();

    WNDPROC proc;
    std::string title;
    DWORD style;
    DWORD exStyle;
    int clientWidth, clientHeight;
    LONG_PTR userData = 0;
    int pixelFormat = 0;        // 1-based index of the format set, 0 before SetPixelFormat
    HPALETTE palette = nullptr; // the palette selected into the window's DC
    bool visible = false;
    bool minimized = false;
    bool needsPaint = true;  // a WM_PAINT is due
    bool destroying = false; // DestroyWindow has begun

  private:
    char dcTag = 0; // its address is the window's device context
};
