// Window.cpp: the one window on the page's canvas, its styles, sizes and user values.
#include "platform/web/Window.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/WindowClass.h"
#include "platform/web/Browser.h"

// Whether the page can make a WebGL context at all; a scratch canvas asks without touching the real
// one.
EM_JS(int, BrowserHasWebGl, (), {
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

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param)
{
    const CWindowClass* windowClass = FindWindowClass(className);
    if (!windowClass)
        return nullptr;
    // The page has one canvas; a page that cannot draw with WebGL has no display for the window.
    if (CWindow::Only() || !BrowserHasWebGl())
    {
        std::fprintf(stderr, "platform: %s\n",
                     CWindow::Only() ? "the page has one window"
                                     : "this browser cannot make a WebGL context");
        return nullptr;
    }
    if (width == CW_USEDEFAULT)
        width = 640, height = 480;
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    int clientWidth = std::max(0, width - (frame.right - frame.left));
    int clientHeight = std::max(0, height - (frame.bottom - frame.top));
    CWindow* window =
        new CWindow(windowClass->proc, windowName, style, exStyle, clientWidth, clientHeight);
    CWindow::Register(window);
    HWND handle = window->Handle();
    emscripten_set_canvas_element_size(BROWSER_CANVAS, std::max(1, clientWidth),
                                       std::max(1, clientHeight));
    BrowserSetTitle(window->title.c_str());
    BrowserListen(handle);

    CREATESTRUCTA create = {
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    if (!window->SendCreate(create))
        return nullptr;
    window->SendSize();
    if (!IsWindow(handle))
        return nullptr;
    if (style & WS_VISIBLE)
        ShowWindow(handle, SW_SHOW);
    return handle;
}

// A page cannot minimise its canvas; the window only hears it, as when the user switches away.
static void SetMinimized(CWindow* window, bool minimized)
{
    if (window->minimized == minimized)
        return;
    window->minimized = minimized;
    window->needsPaint = !minimized;
    window->SendSize();
}

BOOL WINAPI ShowWindow(HWND handle, int command)
{
    CWindow* window = CWindow::FromHandle(handle);
    if (!window)
        return FALSE;
    BOOL wasVisible = window->visible ? TRUE : FALSE;
    if (command == SW_HIDE)
    {
        window->visible = false;
        return wasVisible;
    }
    if (!window->visible)
    {
        window->visible = true;
        window->needsPaint = true;
    }
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE)
        SetMinimized(window, true);
    else if (command == SW_RESTORE || command == SW_SHOWNORMAL || command == SW_SHOWDEFAULT ||
             command == SW_SHOWMAXIMIZED)
        SetMinimized(window, false);
    return wasVisible;
}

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
