// Events.cpp: the page's keyboard, mouse and focus events as window messages and as DirectInput
// device state.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "platform/core/InputLatch.h"
#include "platform/core/MessageQueue.h"
#include "platform/dinput.h"
#include "platform/web/Browser.h"

// Windows counts one wheel notch as 120; a browser's line of scrolling is one notch.
static const LONG wheelDelta = 120;

static HWND eventWindow = nullptr;
static bool listening = false;
static bool focused = true;
static unsigned focusLosses = 0;
static bool mouseMessages = true;
static bool heldKeys[256];      // by DirectInput code
static int heldVirtualKey[256]; // the virtual key each held key went down with
static CInputLatch keys(256);
static bool heldButtons[4]; // DirectInput's order
static CInputLatch buttons(4);
static LONG motionX = 0, motionY = 0, motionZ = 0;

EM_JS(int, BrowserDocumentHasFocus, (), { return document.hasFocus() ? 1 : 0; });

bool BrowserHasFocus()
{
    return focused;
}

unsigned BrowserFocusLosses()
{
    return focusLosses;
}

void BrowserSetExclusiveMouse(bool on)
{
    mouseMessages = !on;
    // The lock waits for the user's next click or key when the browser wants a gesture for it.
    if (on)
        emscripten_request_pointerlock(BROWSER_CANVAS, EM_TRUE);
    else
        emscripten_exit_pointerlock();
}

void BrowserClearInput()
{
    keys.Clear();
    buttons.Clear();
    motionX = motionY = motionZ = 0;
}

void BrowserTakeKeys(BYTE states[256])
{
    keys.Read(heldKeys, states);
}

void BrowserTakeMouse(LONG* x, LONG* y, LONG* z, BYTE states[4])
{
    *x = motionX;
    *y = motionY;
    *z = motionZ;
    buttons.Read(heldButtons, states);
    BrowserClearInput();
}

static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*)
{
    int virtualKey = 0, dik = 0;
    if (!BrowserKeyCodes(event->code, &virtualKey, &dik))
        return EM_FALSE;
    bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    heldKeys[dik] = down;
    if (down)
    {
        heldVirtualKey[dik] = virtualKey;
        keys.Press(dik);
    }
    QueueKeyMessage(eventWindow, virtualKey, dik, down, event->repeat != 0, event->altKey != 0);
    // The browser keeps its function keys (reload, developer tools); the program's keys stay the
    // program's.
    return virtualKey < VK_F1 || virtualKey > VK_F12;
}

// MK_* flags of the buttons held now.
static WPARAM ButtonFlags(const EmscriptenMouseEvent* event)
{
    WPARAM flags = 0;
    if (event->buttons & 1)
        flags |= MK_LBUTTON;
    if (event->buttons & 2)
        flags |= MK_RBUTTON;
    if (event->buttons & 4)
        flags |= MK_MBUTTON;
    if (event->shiftKey)
        flags |= MK_SHIFT;
    if (event->ctrlKey)
        flags |= MK_CONTROL;
    return flags;
}

// DirectInput's button order is left, right, middle, fourth; the DOM numbers them left, middle,
// right, back.
static int ButtonIndex(int domButton)
{
    static const int order[4] = {0, 2, 1, 3};
    return domButton >= 0 && domButton < 4 ? order[domButton] : -1;
}

// The pointer in the client area's pixels, the canvas's drawing size, which the page may show
// smaller (a small window), packed as a mouse message's lParam.
static LPARAM ClientPoint(const EmscriptenMouseEvent* event)
{
    int width = 0, height = 0;
    double shownWidth = 0, shownHeight = 0;
    emscripten_get_canvas_element_size(BROWSER_CANVAS, &width, &height);
    emscripten_get_element_css_size(BROWSER_CANVAS, &shownWidth, &shownHeight);
    long x = event->targetX, y = event->targetY;
    if (shownWidth > 0 && shownHeight > 0)
    {
        x = std::lround(x * width / shownWidth);
        y = std::lround(y * height / shownHeight);
    }
    return MAKELPARAM(x, y);
}

static EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void*)
{
    if (!focused)
        return EM_FALSE;
    motionX += event->movementX;
    motionY += event->movementY;
    if (mouseMessages)
        BrowserQueueInput(eventWindow, WM_MOUSEMOVE, ButtonFlags(event), ClientPoint(event));
    return EM_FALSE;
}

static EM_BOOL OnMouseButton(int type, const EmscriptenMouseEvent* event, void*)
{
    int index = ButtonIndex(event->button);
    if (index < 0)
        return EM_FALSE;
    bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    heldButtons[index] = down;
    if (down)
        buttons.Press(index);
    if (!mouseMessages || index > 2)
        return EM_FALSE;
    static const UINT downMessages[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const UINT upMessages[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    BrowserQueueInput(eventWindow, down ? downMessages[index] : upMessages[index],
                      ButtonFlags(event), ClientPoint(event));
    return EM_FALSE;
}

static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void*)
{
    // Scrolling down turns the wheel toward the user: negative, as on Windows.
    if (event->deltaY != 0)
        motionZ += event->deltaY > 0 ? -wheelDelta : wheelDelta;
    return EM_TRUE;
}

// Every held key is released (with its key-up message) and every button let go, so no key stays
// stuck while the page cannot hear its release.
static void ReleaseEverything()
{
    for (int dik = 0; dik < 256; ++dik)
        if (heldKeys[dik])
        {
            heldKeys[dik] = false;
            QueueKeyMessage(eventWindow, heldVirtualKey[dik], dik, false, false, false);
        }
    std::memset(heldButtons, 0, sizeof heldButtons);
    BrowserClearInput();
}

static void SetFocused(bool now)
{
    if (focused == now)
        return;
    focused = now;
    if (!now)
    {
        ++focusLosses;
        ReleaseEverything();
    }
    BrowserQueueInput(eventWindow, WM_ACTIVATEAPP, now ? TRUE : FALSE, 0);
}

static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*)
{
    SetFocused(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    if (event->hidden)
        SetFocused(false);
    return EM_FALSE;
}

void BrowserListen(HWND window)
{
    eventWindow = window;
    if (listening)
        return;
    listening = true;
    focused = BrowserDocumentHasFocus() != 0;
    const char* page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(page, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(page, nullptr, EM_TRUE, OnKey);
    emscripten_set_mousemove_callback(BROWSER_CANVAS, nullptr, EM_TRUE, OnMouseMove);
    emscripten_set_mousedown_callback(BROWSER_CANVAS, nullptr, EM_TRUE, OnMouseButton);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE,
                                    OnMouseButton);
    emscripten_set_wheel_callback(BROWSER_CANVAS, nullptr, EM_TRUE, OnWheel);
    emscripten_set_blur_callback(page, nullptr, EM_TRUE, OnFocus);
    emscripten_set_focus_callback(page, nullptr, EM_TRUE, OnFocus);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
}
