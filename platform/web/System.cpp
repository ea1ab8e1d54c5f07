// System.cpp: the clock, sleeping and message boxes in the browser.
#include <emscripten.h>

#include <cstdio>

#include "platform/core/Backend.h"

// The counter counts microseconds of the page's monotonic clock.
static const LONGLONG countsPerSecond = 1000000;

LONGLONG BackendClockCount()
{
    return static_cast<LONGLONG>(emscripten_get_now() * 1000.0);
}

LONGLONG BackendClockFrequency()
{
    return countsPerSecond;
}

void BackendSleep(DWORD milliseconds)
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

int BackendShowMessageBox(HWND, const char* caption, const char* text, UINT)
{
    // The box's words also reach the console, as standard error, for whoever reads the page's log.
    std::fprintf(stderr, "%s: %s\n", caption, text);
    BrowserShowMessageBox(caption, text);
    return IDOK;
}
