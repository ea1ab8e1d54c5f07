// Message.cpp: the page's events into the message queue; the page's capture and cursor.
#include <emscripten.h>

#include "platform/core/Backend.h"
#include "platform/core/MessageQueue.h"
#include "platform/web/Browser.h"
#include "platform/web/Window.h"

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

// The page hears the mouse's release anywhere on the document, which is all a capture gives.
void BackendCaptureMouse(HWND, bool) {}

EM_JS(void, BrowserShowCursor, (int show), {
    var canvas = document.querySelector('#canvas');
    if (canvas)
        canvas.style.cursor = show ? "" : "none";
});

void BackendShowCursor(bool shown)
{
    BrowserShowCursor(shown);
}
