// MessageQueue.cpp: the thread's message queue in Win32's order: posted messages first, then the
// quit message, then input; paint comes last.
#include "platform/core/MessageQueue.h"

#include <deque>

#include "platform/core/Backend.h"
#include "platform/core/WindowBase.h"

// Answers PeekMessageA and GetMessageA from two queues and a pending-quit flag. Both calls go
// through FindMessage, which looks at posted messages, then the quit flag, then pumps the backend
// and looks at input, and last makes up a WM_PAINT for a window that needs one. QueueInput and
// QueueKeyMessage fill the input queue, PostMessageA the posted one. DispatchMessageA and
// SendMessageA go straight to the window's Send. The state is shared without a lock, so these
// calls belong on one thread.
static std::deque<MSG> postedMessages;
static std::deque<MSG> inputMessages;
// A flag, not a queued message: posted messages still come out first, and repeated PostQuitMessage
// calls merge into one WM_QUIT with the last code.
static bool quitPending = false;
static int quitCode = 0;

void QueueInput(const MSG& message)
{
    // Only the newest entry is compared, so move, click, move stays three messages and the click
    // keeps its place between the moves.
    if (message.message == WM_MOUSEMOVE && !inputMessages.empty() &&
        inputMessages.back().message == WM_MOUSEMOVE && inputMessages.back().hwnd == message.hwnd)
        inputMessages.back() = message;
    else
        inputMessages.push_back(message);
}

// A DirectInput code is the key's set-1 scan code, with 0x80 for the extended keys; key messages
// mark the extended keys alike, except Num Lock and Pause (both 0x45), whose bit they have the
// other way round.
static bool ExtendedKey(int dik)
{
    // Num Lock (0x45) comes out extended and Pause (0xC5) not; the right arrow (0xCD) simply keeps
    // its 0x80.
    bool extended = (dik & 0x80) != 0;
    return (dik & 0x7F) == 0x45 ? !extended : extended;
}

void QueueKeyMessage(HWND window, int virtualKey, int dik, bool down, bool repeat, bool alt)
{
    if (!IsWindow(window))
        return;
    // A first press of the right arrow (0xCD) without Alt gives 0x014D0001; its release adds bits
    // 30 and 31, giving 0xC14D0001.
    DWORD bits = 1u | (static_cast<DWORD>(dik & 0x7F) << 16);
    if (ExtendedKey(dik))
        bits |= 1u << 24;
    if (alt && virtualKey != VK_MENU)
        bits |= 1u << 29;
    // Bit 30 says the key was down before, which holds for a repeat and for every release.
    if (!down || repeat)
        bits |= 1u << 30;
    if (!down)
        bits |= 1u << 31;
    bool system = alt || virtualKey == VK_MENU || virtualKey == VK_F10;
    UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    QueueInput(BackendMakeMessage(window, message, static_cast<WPARAM>(virtualKey),
                                  static_cast<LPARAM>(bits)));
}

void QueueDropWindow(HWND window)
{
    // erase returns the element after the removed one, so the loop advances itself only when it
    // keeps an element.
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
    // A null window filter reaches this for every message, including those without a window.
    return InRange(message.message, first, last);
}

static bool TakeFrom(std::deque<MSG>& queue, MSG* out, HWND window, UINT first, UINT last,
                     bool remove)
{
    // Messages that don't match keep their place, so a filtered call can take a later message
    // ahead of them.
    for (auto i = queue.begin(); i != queue.end(); ++i)
        if (Matches(*i, window, first, last))
        {
            *out = *i;
            // Erasing invalidates the iterator; the return below ends the loop before it is used
            // again.
            if (remove)
                queue.erase(i);
            return true;
        }
    return false;
}

// A window that needs painting yields WM_PAINT until something validates it, as with Win32.
static bool FindPaint(MSG* out, HWND window, UINT first, UINT last)
{
    for (CWindowBase* w : CWindowBase::All())
    {
        // A bare message is enough for the filter test; the backend stamps one only on a match.
        MSG paint = {w->Handle(), WM_PAINT, 0, 0, 0, {0, 0}};
        if (w->needsPaint && w->visible && Matches(paint, window, first, last))
        {
            *out = BackendMakeMessage(w->Handle(), WM_PAINT, 0, 0);
            return true;
        }
    }
    return false;
}

static bool FindMessage(MSG* out, HWND window, UINT first, UINT last, bool remove)
{
    if (TakeFrom(postedMessages, out, window, first, last, remove))
        return true;
    if (quitPending && InRange(WM_QUIT, first, last))
    {
        *out = BackendMakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
        if (remove)
            quitPending = false;
        return true;
    }
    // Reached only when no posted or quit message matched, so those never wait for the pump.
    BackendPumpEvents();
    if (TakeFrom(inputMessages, out, window, first, last, remove))
        return true;
    return FindPaint(out, window, first, last);
}

BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT first, UINT last, UINT removeFlags)
{
    MSG found;
    if (!FindMessage(&found, window, first, last, (removeFlags & PM_REMOVE) != 0))
        return FALSE;
    // Searching into a local lets a null pointer still take the message off its queue.
    if (message)
        *message = found;
    return TRUE;
}

BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT first, UINT last)
{
    MSG found;
    // The wait promises no matching message, so the whole search runs again after it.
    while (!FindMessage(&found, window, first, last, true))
        BackendWaitForEvents();
    if (message)
        *message = found;
    // The WM_QUIT is still copied out, so the caller can read the exit code from wParam.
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
    CWindowBase* window = CWindowBase::FromHandle(message->hwnd);
    return window ? window->Send(message->message, message->wParam, message->lParam) : 0;
}

void WINAPI PostQuitMessage(int exitCode)
{
    quitPending = true;
    quitCode = exitCode;
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null window is accepted and makes a thread message, which the (HWND)-1 filter finds.
    if (window && !IsWindow(window))
        return FALSE;
    postedMessages.push_back(BackendMakeMessage(window, message, wParam, lParam));
    return TRUE;
}

LRESULT WINAPI SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWindowBase* window = CWindowBase::FromHandle(handle);
    return window ? window->Send(message, wParam, lParam) : 0;
}
