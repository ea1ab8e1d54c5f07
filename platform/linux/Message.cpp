// Message.cpp: SDL's events turned into window messages; SDL's mouse capture and cursor.
#include <SDL.h>

#include "platform/core/Backend.h"
#include "platform/core/MessageQueue.h"
#include "platform/linux/Events.h"
#include "platform/linux/Sdl.h"
#include "platform/linux/WaylandDisplay.h"
#include "platform/linux/Window.h"
#include "platform/linux/X11Errors.h"

// Drains SDL's event queue and turns window, key, mouse and window-system events into Win32
// messages on the layer's message queue. BackendPumpEvents hands an event to a Translate function,
// which finds the CWindow, updates its state (size, minimized, active, needsPaint) and queues a
// message where one is due. Window state is compared before it changes, so a repeated SDL event
// does not queue a second message. The two variables here are shared by the mouse translators:
// whether mouse messages are wanted, and which buttons are down.
static bool mouseMessages = true;
static Uint32 buttonsDown = 0; // SDL_BUTTON masks, as the button events left them

// The exclusive DirectInput mouse turns messages off through this and on again when it ends.
// Button tracking in TranslateButton continues meanwhile.
void SdlSetMouseMessages(bool enabled)
{
    mouseMessages = enabled;
}

// Stamps the message with SDL's millisecond clock and the pointer position. SDL's position is
// relative to the window under the pointer, so the window's origin is added: (20, 30) in a window
// at (100, 50) gives (120, 80). When no SDL window has the pointer, the point stays (0, 0).
MSG BackendMakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG m = {window, message, wParam, lParam, SDL_GetTicks(), {0, 0}};
    // The pointer in screen coordinates, from SDL's last known state (asking the X server would
    // cost a round trip per message).
    SDL_Window* mouseWindow = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetMouseFocus() : nullptr;
    if (mouseWindow)
    {
        int x = 0, y = 0, left = 0, top = 0;
        SDL_GetMouseState(&x, &y);
        SDL_GetWindowPosition(mouseWindow, &left, &top);
        m.pt = {left + x, top + y};
    }
    return m;
}

static void QueueInput(CWindow* window, UINT message, WPARAM wParam, LPARAM lParam)
{
    QueueInput(BackendMakeMessage(window->Handle(), message, wParam, lParam));
}

// MK_* flags of the buttons and modifier keys held now.
static WPARAM MouseKeyFlags()
{
    // Buttons come from buttonsDown rather than SDL's live state, which may already include events
    // that are still waiting to be translated. Modifiers do come from the live state. Left button
    // plus Shift gives MK_LBUTTON | MK_SHIFT.
    WPARAM flags = 0;
    if (buttonsDown & SDL_BUTTON_LMASK)
        flags |= MK_LBUTTON;
    if (buttonsDown & SDL_BUTTON_RMASK)
        flags |= MK_RBUTTON;
    if (buttonsDown & SDL_BUTTON_MMASK)
        flags |= MK_MBUTTON;
    SDL_Keymod mods = SDL_GetModState();
    if (mods & KMOD_SHIFT)
        flags |= MK_SHIFT;
    if (mods & KMOD_CTRL)
        flags |= MK_CONTROL;
    return flags;
}

// Client coordinates packed as Win32 packs them: two 16-bit two's-complement words.
static LPARAM PackPoint(int x, int y)
{
    // Negative coordinates occur when a captured pointer leaves the window: x = -5 becomes the
    // word 0xFFFB, which the receiver must read back as signed.
    return MAKELPARAM(x, y);
}

static void TranslateWindowEvent(const SDL_WindowEvent& event)
{
    CWindow* window = CWindow::FromSdlId(event.windowID);
    // Events can still arrive for a window that is no longer known by this id; they are dropped.
    if (!window)
        return;
    switch (event.event)
    {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (event.data1 == window->clientWidth && event.data2 == window->clientHeight)
            break;
        // The size is stored even while minimized, without a message; the restore below then
        // reports the latest one.
        window->clientWidth = event.data1;
        window->clientHeight = event.data2;
        if (!window->minimized)
            QueueInput(window, WM_SIZE, SIZE_RESTORED, PackPoint(event.data1, event.data2));
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!window->minimized)
        {
            window->minimized = true;
            QueueInput(window, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // Only leaving the minimized state is reported here. Maximizing a window that was not
        // minimized reaches the program through SDL_WINDOWEVENT_SIZE_CHANGED.
        if (window->minimized)
        {
            window->minimized = false;
            window->needsPaint = true;
            QueueInput(window, WM_SIZE, SIZE_RESTORED,
                       PackPoint(window->clientWidth, window->clientHeight));
        }
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // The close is only a request: nothing is destroyed here.
        QueueInput(window, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // SDL refuses a capture while no window has the focus, so a capture asked for earlier
        // starts now.
        if (GetCapture() == window->Handle())
            SDL_CaptureMouse(SDL_TRUE);
        if (!window->active)
        {
            window->active = true;
            QueueInput(window, WM_ACTIVATEAPP, TRUE, 0);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (window->active)
        {
            window->active = false;
            QueueInput(window, WM_ACTIVATEAPP, FALSE, 0);
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // Exposure sets a flag and queues nothing, so several exposures merge into one pending
        // paint.
        window->needsPaint = true;
        break;
    default:
        break;
    }
}

// An event whose id matches no window goes to the one holding the Win32 focus. The result can be
// null, which TranslateKey checks.
static CWindow* KeyboardWindow(Uint32 windowId)
{
    CWindow* window = CWindow::FromSdlId(windowId);
    if (!window)
        window = CWindow::FromHandle(GetFocus());
    return window;
}

static void TranslateKey(const SDL_KeyboardEvent& event)
{
    CWindow* window = KeyboardWindow(event.windowID);
    int virtualKey = 0, dik = 0;
    // Keys outside the table and keys with a virtual key of 0 produce no message here; DirectInput
    // reads the keyboard by its own path.
    if (!window || !SdlKeyCodes(event.keysym.scancode, &virtualKey, &dik) || virtualKey == 0)
        return;
    QueueKeyMessage(window->Handle(), virtualKey, dik, event.type == SDL_KEYDOWN, event.repeat != 0,
                    (event.keysym.mod & KMOD_ALT) != 0);
}

// An event whose id matches no window goes to the one that holds the capture, so a drag that
// leaves the window is still delivered.
static CWindow* MouseWindow(Uint32 windowId)
{
    CWindow* window = CWindow::FromSdlId(windowId);
    if (!window)
        window = CWindow::FromHandle(GetCapture());
    return window;
}

static void TranslateMotion(const SDL_MouseMotionEvent& event)
{
    CWindow* window = MouseWindow(event.windowID);
    // Mouse events that SDL synthesizes from touches carry this id and make no messages.
    if (!mouseMessages || !window || event.which == SDL_TOUCH_MOUSEID)
        return;
    QueueInput(window, WM_MOUSEMOVE, MouseKeyFlags(), PackPoint(event.x, event.y));
}

static void TranslateButton(const SDL_MouseButtonEvent& event)
{
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Recorded before the returns below, so the state stays right while messages are off. It also
    // precedes MouseKeyFlags, so a left press carries MK_LBUTTON and its release does not.
    if (down)
        buttonsDown |= SDL_BUTTON(event.button);
    else
        buttonsDown &= ~SDL_BUTTON(event.button);
    CWindow* window = MouseWindow(event.windowID);
    if (!mouseMessages || !window || event.which == SDL_TOUCH_MOUSEID)
        return;
    // Buttons other than these three are tracked in buttonsDown but make no message.
    UINT message;
    if (event.button == SDL_BUTTON_LEFT)
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    else if (event.button == SDL_BUTTON_RIGHT)
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    else if (event.button == SDL_BUTTON_MIDDLE)
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    else
        return;
    QueueInput(window, message, MouseKeyFlags(), PackPoint(event.x, event.y));
}

// Another client destroyed the window's surface: the window hears it as the user's close.
static void TranslateWindowSystemEvent(const SDL_SysWMEvent& event)
{
    unsigned long gone = X11DestroyedWindow(event.msg);
    if (!gone)
        return;
    for (CWindowBase* base : CWindowBase::All())
    {
        CWindow* window = static_cast<CWindow*>(base);
        if (window->sdl && X11WindowOf(window->sdl) == gone)
        {
            // Set so that SwapBuffers stops drawing to the lost surface in the time before the
            // program handles WM_CLOSE.
            window->surfaceGone = true;
            QueueInput(window, WM_CLOSE, 0, 0);
        }
    }
}

// Also brings SDL's keyboard and mouse state up to date, which DirectInput reads.
void BackendPumpEvents()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    EndIfWaylandDisplayLost();
    SDL_Event event;
    // Empties the queue in SDL's order. Types not listed are discarded here, though event watches
    // such as DirectInput's saw them when they were queued.
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key);
            break;
        case SDL_MOUSEMOTION:
            TranslateMotion(event.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateButton(event.button);
            break;
        case SDL_SYSWMEVENT:
            TranslateWindowSystemEvent(event.syswm);
            break;
        default:
            break;
        }
    }
}

void BackendWaitForEvents()
{
    // The null event leaves whatever arrives in SDL's queue for the next BackendPumpEvents. The
    // wait ends after 10 ms at the latest, and without video a plain delay keeps a polling caller
    // from spinning.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_WaitEventTimeout(nullptr, 10);
    else
        SDL_Delay(10);
}

// SDL refuses a capture until the window has the focus; it is asked again when the focus comes.
void BackendCaptureMouse(HWND window, bool captured)
{
    // Capturing needs a live SDL window, but releasing does not, so a capture can be let go after
    // its window is gone.
    CWindow* w = CWindow::FromHandle(window);
    if (captured && w && w->sdl)
        SDL_CaptureMouse(SDL_TRUE);
    else if (!captured && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_CaptureMouse(SDL_FALSE);
}

void BackendShowCursor(bool shown)
{
    // Without video the request is dropped and not remembered for later.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}
