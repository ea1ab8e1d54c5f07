// System.cpp: the performance counter, sleeping and message boxes in the browser.
#include <emscripten.h>

#include <cstdio>

#include "platform/seams/MessageBoxSeam.h"
#include "platform/win32.h"

// The counter counts microseconds of the page's monotonic clock.
static const LONGLONG countsPerSecond = 1000000;

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    count->QuadPart = static_cast<LONGLONG>(emscripten_get_now() * 1000.0);
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = countsPerSecond;
    return TRUE;
}

void WINAPI Sleep(DWORD milliseconds)
{
    emscripten_sleep(milliseconds);
}

// Shows the box on the page and waits until the user presses its OK; a page without a place for
// boxes has the browser's own alert show it.
EM_ASYNC_JS(void, BrowserShowMessageBox, (const char* caption, const char* text), {
    var shownCaption = UTF8ToString(caption);
    var shownText = UTF8ToString(text);
    if (Module.showMessageBox)
        await Module.showMessageBox(shownCaption, shownText);
    else
        alert(shownCaption + '\n\n' + shownText);
});

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    if (MessageBoxHook hook = PlatformMessageBoxHook())
        return hook(owner, text, caption, type);
    const char* shownCaption = caption ? caption : "Error";
    const char* shownText = text ? text : "";
    // The box's words also reach the console, as standard error, for whoever reads the page's log.
    std::fprintf(stderr, "%s: %s\n", shownCaption, shownText);
    BrowserShowMessageBox(shownCaption, shownText);
    return IDOK;
}
