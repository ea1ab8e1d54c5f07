// Window.cpp: the one window on the page's canvas: its making, focus and display mode.
#include "platform/web/Window.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/Backend.h"
#include "platform/core/WindowClass.h"
#include "platform/web/Browser.h"

// Whether the page can make a WebGL context at all: yes when the page made the canvas's context
// while it waited for the click; else a scratch canvas asks without touching the real one.
EM_JS(int, BrowserHasWebGl, (), {
    if (Module.preinitializedWebGLContext)
        return 1;
    try
    {
        var probe = document.createElement('canvas');
        return (probe.getContext('webgl') || probe.getContext('experimental-webgl')) ? 1 : 0;
    }
    catch (e)
    {
        return 0;
    }
});

// Shows the window's title where the page shows its status.
EM_JS(void, BrowserSetTitle, (const char* title), {
    if (Module.setTitle)
        Module.setTitle(UTF8ToString(title));
});

CWindow::CWindow(WNDPROC proc, const char* title, DWORD style, DWORD exStyle, int clientWidth,
                 int clientHeight)
    : CWindowBase(proc, title, style, exStyle, clientWidth, clientHeight)
{
}

CWindow* CWindow::FromHandle(HWND window)
{
    return static_cast<CWindow*>(CWindowBase::FromHandle(window));
}

CWindow* CWindow::FromDc(HDC dc)
{
    return static_cast<CWindow*>(CWindowBase::FromDc(dc));
}

CWindow* CWindow::Only()
{
    return All().empty() ? nullptr : static_cast<CWindow*>(All().front());
}

// The page has one canvas; a page that cannot draw with WebGL has no display for the window.
bool BackendCanMakeWindow(const CWindowClass&)
{
    if (!CWindow::Only() && BrowserHasWebGl())
        return true;
    std::fprintf(stderr, "platform: %s\n",
                 CWindow::Only() ? "the page has one window"
                                 : "this browser cannot make a WebGL context");
    return false;
}

// The canvas takes the client area's size, wherever the window was asked to be.
CWindowBase* BackendNewWindow(WNDPROC proc, const char* title, DWORD style, DWORD exStyle, int, int,
                              int clientWidth, int clientHeight)
{
    CWindow* window = new CWindow(proc, title, style, exStyle, clientWidth, clientHeight);
    emscripten_set_canvas_element_size(BROWSER_CANVAS, std::max(1, clientWidth),
                                       std::max(1, clientHeight));
    BrowserSetTitle(window->title.c_str());
    BrowserListen(window->Handle());
    return window;
}

// The canvas is the window's surface from the start.
bool BackendFinishWindow(CWindowBase*)
{
    return true;
}

// A page cannot hide or minimise its canvas; the window only hears it, as when the user switches
// away.
void BackendShowWindow(CWindowBase*, bool) {}

void BackendMinimizeWindow(CWindowBase*, bool) {}

BOOL WINAPI SetForegroundWindow(HWND handle)
{
    return CWindow::FromHandle(handle) ? TRUE : FALSE;
}

HWND WINAPI GetFocus()
{
    CWindow* window = CWindow::Only();
    return BrowserHasFocus() && window ? window->Handle() : nullptr;
}

HWND WINAPI SetFocus(HWND handle)
{
    // The page's focus is the user's to give; the window has it whenever the page has it.
    (void)handle;
    return GetFocus();
}

EM_JS(int, BrowserScreenSize, (int height), { return height ? screen.height : screen.width; });

int WINAPI GetSystemMetrics(int index)
{
    if (index != SM_CXSCREEN && index != SM_CYSCREEN)
        return 0;
    return BrowserScreenSize(index == SM_CYSCREEN);
}

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD)
{
    // A page cannot change the display's mode; going back to the desktop's mode always works.
    return mode ? DISP_CHANGE_FAILED : DISP_CHANGE_SUCCESSFUL;
}
