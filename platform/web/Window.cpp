// Window.cpp: the one window on the page's canvas, its styles, sizes and user values.
#include "platform/web/Window.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/linux/WindowClass.h"
#include "platform/web/Browser.h"

static std::vector<CWindow*> liveWindows;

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
    : proc(proc), title(title ? title : ""), style(style), exStyle(exStyle),
      clientWidth(clientWidth), clientHeight(clientHeight)
{
}

HWND CWindow::Handle()
{
    return reinterpret_cast<HWND>(this);
}

HDC CWindow::Dc()
{
    return reinterpret_cast<HDC>(&dcTag);
}

CWindow* CWindow::FromHandle(HWND window)
{
    for (CWindow* w : liveWindows)
        if (w->Handle() == window)
            return w;
    return nullptr;
}

CWindow* CWindow::FromDc(HDC dc)
{
    for (CWindow* w : liveWindows)
        if (w->Dc() == dc)
            return w;
    return nullptr;
}

CWindow* CWindow::Only()
{
    return liveWindows.empty() ? nullptr : liveWindows.front();
}

void CWindow::Register(CWindow* window)
{
    liveWindows.push_back(window);
}

void CWindow::Unregister(CWindow* window)
{
    liveWindows.erase(std::remove(liveWindows.begin(), liveWindows.end(), window),
                      liveWindows.end());
}

LRESULT CWindow::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(Handle(), message, wParam, lParam) : 0;
}

void CWindow::SendSize()
{
    if (minimized)
        Send(WM_SIZE, SIZE_MINIMIZED, 0);
    else
        Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientWidth, clientHeight));
}

// Sends WM_CREATE; false when the procedure refused the window (-1) or destroyed it.
static bool SendCreate(CWindow* window, const CREATESTRUCTA& create)
{
    HWND handle = window->Handle();
    if (window->Send(WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1)
    {
        DestroyWindow(handle);
        return false;
    }
    return IsWindow(handle) != FALSE;
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param)
{
    const CWindowClass* windowClass = FindWindowClass(className);
    if (!windowClass)
        return nullptr;
    // The page has one canvas; a page that cannot draw with WebGL has no display for the window.
    if (!liveWindows.empty() || !BrowserHasWebGl())
    {
        std::fprintf(stderr, "platform: %s\n",
                     liveWindows.empty() ? "this browser cannot make a WebGL context"
                                         : "the page has one window");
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
    if (!SendCreate(window, create))
        return nullptr;
    window->SendSize();
    if (!IsWindow(handle))
        return nullptr;
    if (style & WS_VISIBLE)
        ShowWindow(handle, SW_SHOW);
    return handle;
}

BOOL WINAPI IsWindow(HWND window)
{
    return CWindow::FromHandle(window) ? TRUE : FALSE;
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

BOOL WINAPI UpdateWindow(HWND handle)
{
    CWindow* window = CWindow::FromHandle(handle);
    if (!window)
        return FALSE;
    if (window->needsPaint && window->visible)
        window->Send(WM_PAINT, 0, 0);
    return TRUE;
}

BOOL WINAPI DestroyWindow(HWND handle)
{
    CWindow* window = CWindow::FromHandle(handle);
    if (!window)
        return FALSE;
    // WM_DESTROY handlers may call DestroyWindow again; the first call finishes the job.
    if (window->destroying)
        return TRUE;
    window->destroying = true;
    if (GetCapture() == handle)
        ReleaseCapture();
    window->Send(WM_DESTROY, 0, 0);
    CWindow::Unregister(window);
    BrowserDropWindow(handle);
    delete window;
    return TRUE;
}

BOOL WINAPI SetForegroundWindow(HWND handle)
{
    return CWindow::FromHandle(handle) ? TRUE : FALSE;
}

HWND WINAPI GetFocus()
{
    return BrowserHasFocus() && !liveWindows.empty() ? liveWindows.front()->Handle() : nullptr;
}

HWND WINAPI SetFocus(HWND handle)
{
    // The page's focus is the user's to give; the window has it whenever the page has it.
    (void)handle;
    return GetFocus();
}

BOOL WINAPI GetClientRect(HWND handle, LPRECT rect)
{
    CWindow* window = CWindow::FromHandle(handle);
    if (!window || !rect)
        return FALSE;
    *rect = {0, 0, window->clientWidth, window->clientHeight};
    return TRUE;
}

EM_JS(int, BrowserScreenSize, (int height), { return height ? screen.height : screen.width; });

int WINAPI GetSystemMetrics(int index)
{
    if (index != SM_CXSCREEN && index != SM_CYSCREEN)
        return 0;
    return BrowserScreenSize(index == SM_CYSCREEN);
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND handle, int index)
{
    CWindow* window = CWindow::FromHandle(handle);
    if (!window)
        return 0;
    switch (index)
    {
    case GWLP_USERDATA:
        return window->userData;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(window->exStyle);
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window->proc);
    default:
        return 0;
    }
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND handle, int index, LONG_PTR value)
{
    CWindow* window = CWindow::FromHandle(handle);
    if (!window)
        return 0;
    LONG_PTR previous = GetWindowLongPtrA(handle, index);
    switch (index)
    {
    case GWLP_USERDATA:
        window->userData = value;
        break;
    case GWL_STYLE:
        window->style = static_cast<DWORD>(value);
        break;
    case GWL_EXSTYLE:
        window->exStyle = static_cast<DWORD>(value);
        break;
    case GWLP_WNDPROC:
        window->proc = reinterpret_cast<WNDPROC>(value);
        break;
    default:
        return 0;
    }
    return previous;
}

LRESULT WINAPI DefWindowProcA(HWND handle, UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE)
    {
        DestroyWindow(handle);
    }
    else if (message == WM_PAINT)
    {
        PAINTSTRUCT paint;
        if (BeginPaint(handle, &paint))
            EndPaint(handle, &paint);
    }
    return 0;
}

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD)
{
    // A page cannot change the display's mode; going back to the desktop's mode always works.
    return mode ? DISP_CHANGE_FAILED : DISP_CHANGE_SUCCESSFUL;
}
