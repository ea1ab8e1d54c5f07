// Window.h: CWindow, the backend's object behind a window handle: the shared window state, its
// place on the screen and its SDL window.
#pragma once

#include <cstdint>
#include "platform/core/WindowBase.h"

struct SDL_Window;

class CWindow : public CWindowBase
{
  public:
    // A window of no display yet; the SDL window comes with the pixel format or at the end of
    // creation.
    CWindow(WNDPROC proc, const char* title, DWORD style, DWORD exStyle, int x, int y,
            int clientWidth, int clientHeight);
    // Destroys the SDL window (releasing the current GL context first when it draws on it).
    ~CWindow() override;

    // The live window behind a handle, a device context or an SDL window id; null for none of ours.
    // Every live window of this backend is a CWindow.
    static CWindow* FromHandle(HWND window);
    static CWindow* FromDc(HDC dc);
    static CWindow* FromSdlId(uint32_t id);

    // Creates the hidden SDL window (with OpenGL when `opengl`) from the SDL GL attributes now set;
    // false when SDL cannot. Applies a pending full-screen mode.
    bool CreateSdlWindow(bool opengl);

    unsigned serial; // tells a window from a later one that got the same address
    int x, y;        // the client area's position on the screen
    SDL_Window* sdl = nullptr;
    bool sdlHasGl = false;
    bool active = false;      // WM_ACTIVATEAPP TRUE was the last activation sent
    bool surfaceGone = false; // another client destroyed the SDL window's X window
};
