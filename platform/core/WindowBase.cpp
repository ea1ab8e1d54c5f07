// WindowBase.cpp: the window state and calls that every backend keeps alike: the live windows,
// sending, destroying, client rectangles, long values, the default window procedure, device
// contexts and painting.
#include "platform/core/WindowBase.h"

#include <algorithm>
#include <cstring>

#include "platform/core/MessageQueue.h"

// Keeps the list of live windows and answers handle-based calls by searching it. A handle is the
// window object's own address and a device context is the address of a member inside it, so both
// stay constant for the window's life. Messages go straight to the window procedure, which may
// destroy the window before it returns, so code that runs after a send has to look the handle up
// again. The list holds plain pointers; DestroyWindow takes a window out of it and deletes the
// object.
static std::vector<CWindowBase*> liveWindows;

CWindowBase::CWindowBase(WNDPROC proc, const char* title, DWORD style, DWORD exStyle,
                         int clientWidth, int clientHeight)
    : proc(proc), title(title ? title : ""), style(style), exStyle(exStyle),
      clientWidth(clientWidth), clientHeight(clientHeight)
{
}

HWND CWindowBase::Handle()
{
    return reinterpret_cast<HWND>(this);
}

HDC CWindowBase::Dc()
{
    return reinterpret_cast<HDC>(&dcTag);
}

// Compares addresses without dereferencing the argument, so a handle whose window is gone, or
// null, gives null.
CWindowBase* CWindowBase::FromHandle(HWND window)
{
    for (CWindowBase* w : liveWindows)
        if (w->Handle() == window)
            return w;
    return nullptr;
}

CWindowBase* CWindowBase::FromDc(HDC dc)
{
    for (CWindowBase* w : liveWindows)
        if (w->Dc() == dc)
            return w;
    return nullptr;
}

const std::vector<CWindowBase*>& CWindowBase::All()
{
    return liveWindows;
}

void CWindowBase::Register(CWindowBase* window)
{
    liveWindows.push_back(window);
}

void CWindowBase::Unregister(CWindowBase* window)
{
    liveWindows.erase(std::remove(liveWindows.begin(), liveWindows.end(), window),
                      liveWindows.end());
}

// Reads proc at each call, so a procedure set through SetWindowLongPtrA gets the very next
// message. Without a procedure the result is 0.
LRESULT CWindowBase::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(Handle(), message, wParam, lParam) : 0;
}

bool CWindowBase::SendCreate(const CREATESTRUCTA& create)
{
    // Taken before the send, because WM_CREATE may delete this object and no member may be touched
    // afterwards.
    HWND handle = Handle();
    if (Send(WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1)
    {
        // If the procedure destroyed the window and also returned -1, the handle is no longer
        // found and this call does nothing.
        DestroyWindow(handle);
        return false;
    }
    return IsWindow(handle) != FALSE;
}

// The width goes in the low word and the height in the high word: 640 by 480 gives 0x01E00280.
void CWindowBase::SendSize()
{
    if (minimized)
        Send(WM_SIZE, SIZE_MINIMIZED, 0);
    else
        Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientWidth, clientHeight));
}

BOOL WINAPI IsWindow(HWND window)
{
    return CWindowBase::FromHandle(window) ? TRUE : FALSE;
}

BOOL WINAPI UpdateWindow(HWND handle)
{
    CWindowBase* window = CWindowBase::FromHandle(handle);
    if (!window)
        return FALSE;
    // The flag is not cleared here but in BeginPaint, so a procedure that ignores WM_PAINT without
    // calling it is sent the message again next time.
    if (window->needsPaint && window->visible)
        window->Send(WM_PAINT, 0, 0);
    return TRUE;
}

BOOL WINAPI DestroyWindow(HWND handle)
{
    CWindowBase* window = CWindowBase::FromHandle(handle);
    if (!window)
        return FALSE;
    // WM_DESTROY handlers may call DestroyWindow again; the first call finishes the job.
    if (window->destroying)
        return TRUE;
    // Set before anything is sent, so that a nested call returns early and the pointer stays valid
    // until the delete below.
    window->destroying = true;
    if (GetCapture() == handle)
        ReleaseCapture();
    // The window is still registered here, so the handler can use its handle, user data and device
    // context. Only afterwards is it unlisted, dropped from the queue and deleted.
    window->Send(WM_DESTROY, 0, 0);
    CWindowBase::Unregister(window);
    QueueDropWindow(handle);
    delete window;
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND handle, LPRECT rect)
{
    CWindowBase* window = CWindowBase::FromHandle(handle);
    if (!window || !rect)
        return FALSE;
    *rect = {0, 0, window->clientWidth, window->clientHeight};
    return TRUE;
}

// A result of 0 is ambiguous: no such window, an index not kept here, or a stored value of 0.
LONG_PTR WINAPI GetWindowLongPtrA(HWND handle, int index)
{
    CWindowBase* window = CWindowBase::FromHandle(handle);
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
    CWindowBase* window = CWindowBase::FromHandle(handle);
    if (!window)
        return 0;
    // Read before the switch overwrites it, since the caller gets the old value back.
    LONG_PTR previous = GetWindowLongPtrA(handle, index);
    switch (index)
    {
    case GWLP_USERDATA:
        window->userData = value;
        break;
    case GWL_STYLE:
        // Only the stored word changes; the client size is not worked out again.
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
        // Beginning and ending an empty paint clears needsPaint; otherwise the window would stay
        // due for painting.
        if (BeginPaint(handle, &paint))
            EndPaint(handle, &paint);
    }
    return 0;
}

HDC WINAPI GetDC(HWND handle)
{
    CWindowBase* window = CWindowBase::FromHandle(handle);
    return window ? window->Dc() : nullptr;
}

// Nothing is counted or freed, as GetDC hands out the same context each time; the result only says
// whether a live window owns it.
int WINAPI ReleaseDC(HWND, HDC dc)
{
    return CWindowBase::FromDc(dc) ? 1 : 0;
}

HDC WINAPI BeginPaint(HWND handle, LPPAINTSTRUCT paint)
{
    CWindowBase* window = CWindowBase::FromHandle(handle);
    if (!window || !paint)
        return nullptr;
    std::memset(paint, 0, sizeof *paint);
    paint->hdc = window->Dc();
    // No partial update region is tracked, so the whole client area is reported.
    paint->rcPaint = {0, 0, window->clientWidth, window->clientHeight};
    // Cleared at the start, so a repaint that falls due while the procedure is drawing is kept for
    // the next WM_PAINT.
    window->needsPaint = false;
    return paint->hdc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT*)
{
    return TRUE;
}
