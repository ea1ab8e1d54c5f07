// Message.cpp: the page's events into the message queue, the mouse capture and the cursor.
#include <emscripten.h>

#include "platform/core/Backend.h"
#include "platform/core/MessageQueue.h"
#include "platform/web/Browser.h"
#include "platform/web/Window.h"

static HWND captureWindow = nullptr;

MSG BackendMakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{window, message, wParam, lParam, static_cast<DWORD>(emscripten_get_now()), {0, 0}};
}

void BrowserQueueInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsWindow(window))
        QueueInput(BackendMakeMessage(window, message, wParam, lParam));
}

// The page's events were turned into messages as they came, while the program waited for a frame.
void BackendPumpEvents() {}

// Waiting hands the page back to the browser, whose events then fill the queue.
void BackendWaitForEvents()
{
    emscripten_sleep(10);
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
