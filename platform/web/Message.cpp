// Message.cpp: the layer's message queue, fed from the page's events, the mouse capture and the
// cursor.
#include <emscripten.h>

#include <deque>

#include "platform/web/Browser.h"
#include "platform/web/Window.h"

// Win32 hands out posted messages first, then the quit message, then input; paint comes last.
static std::deque<MSG> postedMessages;
static std::deque<MSG> inputMessages;
static bool quitPending = false;
static int quitCode = 0;
static HWND captureWindow = nullptr;

static MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{window, message, wParam, lParam, static_cast<DWORD>(emscripten_get_now()), {0, 0}};
}

void BrowserQueueInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(window))
        return;
    MSG queued = MakeMessage(window, message, wParam, lParam);
    // Win32 keeps only the latest of a run of mouse moves.
    if (message == WM_MOUSEMOVE && !inputMessages.empty() &&
        inputMessages.back().message == WM_MOUSEMOVE && inputMessages.back().hwnd == window)
        inputMessages.back() = queued;
    else
        inputMessages.push_back(queued);
}

void BrowserDropWindow(HWND window)
{
    for (std::deque<MSG>* queue : {&postedMessages, &inputMessages})
        for (auto i = queue->begin(); i != queue->end();)
            i = i->hwnd == window ? queue->erase(i) : i + 1;
}

static bool InRange(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

static bool Matches(const MSG& message, HWND window, UINT first, UINT last)
{
    // (HWND)-1 asks for the thread's own messages, those without a window.
    if (window == reinterpret_cast<HWND>(-1))
    {
        if (message.hwnd)
            return false;
    }
    else if (window && message.hwnd != window)
        return false;
    return InRange(message.message, first, last);
}

static bool TakeFrom(std::deque<MSG>& queue, MSG* out, HWND window, UINT first, UINT last,
                     bool remove)
{
    for (auto i = queue.begin(); i != queue.end(); ++i)
        if (Matches(*i, window, first, last))
        {
            *out = *i;
            if (remove)
                queue.erase(i);
            return true;
        }
    return false;
}

// A window that needs painting yields WM_PAINT until something validates it, as with Win32.
static bool FindPaint(MSG* out, HWND window, UINT first, UINT last)
{
    CWindow* w = CWindow::Only();
    if (!w || !w->needsPaint || !w->visible)
        return false;
    MSG paint = MakeMessage(w->Handle(), WM_PAINT, 0, 0);
    if (!Matches(paint, window, first, last))
        return false;
    *out = paint;
    return true;
}

static bool FindMessage(MSG* out, HWND window, UINT first, UINT last, bool remove)
{
    if (TakeFrom(postedMessages, out, window, first, last, remove))
        return true;
    if (quitPending && InRange(WM_QUIT, first, last))
    {
        *out = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
        if (remove)
            quitPending = false;
        return true;
    }
    // The page's events were turned into messages as they came, while the program waited for a
    // frame.
    if (TakeFrom(inputMessages, out, window, first, last, remove))
        return true;
    return FindPaint(out, window, first, last);
}

BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT first, UINT last, UINT removeFlags)
{
    MSG found;
    if (!FindMessage(&found, window, first, last, (removeFlags & PM_REMOVE) != 0))
        return FALSE;
    if (message)
        *message = found;
    return TRUE;
}

BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT first, UINT last)
{
    MSG found;
    // Waiting hands the page back to the browser, whose events then fill the queue.
    while (!FindMessage(&found, window, first, last, true))
        emscripten_sleep(10);
    if (message)
        *message = found;
    return found.message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI TranslateMessage(const MSG* message)
{
    return message && (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) ? TRUE
                                                                                            : FALSE;
}

LRESULT WINAPI DispatchMessageA(const MSG* message)
{
    if (!message)
        return 0;
    CWindow* window = CWindow::FromHandle(message->hwnd);
    return window ? window->Send(message->message, message->wParam, message->lParam) : 0;
}

void WINAPI PostQuitMessage(int exitCode)
{
    quitPending = true;
    quitCode = exitCode;
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window && !IsWindow(window))
        return FALSE;
    postedMessages.push_back(MakeMessage(window, message, wParam, lParam));
    return TRUE;
}

LRESULT WINAPI SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWindow* window = CWindow::FromHandle(handle);
    return window ? window->Send(message, wParam, lParam) : 0;
}

HWND WINAPI SetCapture(HWND handle)
{
    HWND previous = GetCapture();
    // The page hears the mouse's release anywhere on the document, which is all a capture gives.
    if (IsWindow(handle))
        captureWindow = handle;
    return previous;
}

HWND WINAPI GetCapture()
{
    if (captureWindow && !IsWindow(captureWindow))
        captureWindow = nullptr;
    return captureWindow;
}

BOOL WINAPI ReleaseCapture()
{
    captureWindow = nullptr;
    return TRUE;
}

EM_JS(void, BrowserShowCursor, (int show), {
    var canvas = document.querySelector('#canvas');
    if (canvas)
        canvas.style.cursor = show ? "" : "none";
});

int WINAPI ShowCursor(BOOL show)
{
    static int displayCount = 0;
    displayCount += show ? 1 : -1;
    BrowserShowCursor(displayCount >= 0);
    return displayCount;
}
