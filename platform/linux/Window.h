// Window.h: CWindow, the backend's object behind a window handle: procedure, sizes, state and its
// SDL window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"

struct SDL_Window;

class CWindow
{
  public:
    // A window of no display yet; the SDL window comes with the pixel format or at the end of
    // creation.
    CWindow(WNDPROC proc, const char* title, DWORD style, DWORD exStyle, int x, int y,
            int clientWidth, int clientHeight);
    // Destroys the SDL window (releasing the current GL context first when it draws on it).
    ~CWindow();

    // The handle, device context and paint identity of this window.
    HWND Handle();
    HDC Dc();
    // The live window behind a handle, a device context or an SDL window id; null for none of ours.
    static CWindow* FromHandle(HWND window);
    static CWindow* FromDc(HDC dc);
    static CWindow* FromSdlId(uint32_t id);
    // Every live window, oldest first.
    static const std::vector<CWindow*>& All();
    // Adds to or removes from the live windows.
    static void Register(CWindow* window);
    static void Unregister(CWindow* window);

    // Calls the window procedure with one message and returns its result.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
    // Creates the hidden SDL window (with OpenGL when `opengl`) from the SDL GL attributes now set;
    // false when SDL cannot. Applies a pending full-screen mode.
    bool CreateSdlWindow(bool opengl);
    // Sends WM_SIZE for the client area: SIZE_MINIMIZED (0 by 0) or SIZE_RESTORED with the client
    // size.
    void SendSize();

    // State shared by the backend's window, message and GDI parts.
    WNDPROC proc;
    std::string title;
    unsigned serial; // tells a window from a later one that got the same address
    DWORD style;
    DWORD exStyle;
    int x, y; // the client area's position on the screen
    int clientWidth, clientHeight;
    LONG_PTR userData = 0;
    SDL_Window* sdl = nullptr;
    bool sdlHasGl = false;
    int pixelFormat = 0;        // 1-based index of the format set, 0 before SetPixelFormat
    HPALETTE palette = nullptr; // the palette selected into the window's DC
    bool visible = false;
    bool minimized = false;
    bool active = false;      // WM_ACTIVATEAPP TRUE was the last activation sent
    bool needsPaint = true;   // a WM_PAINT is due
    bool destroying = false;  // DestroyWindow has begun
    bool surfaceGone = false; // another client destroyed the SDL window's X window

  private:
    char dcTag = 0; // its address is the window's device context
};
