// MessageQueue.h: the thread's message queue, which every backend keeps alike; the backend feeds it
// through BackendPumpEvents (core/Backend.h).
#pragma once

#include "platform/win32.h"

// Queues an input message; it comes out of PeekMessageA after the posted ones. Of a run of mouse
// moves to one window only the latest is kept, as Win32 does.
void QueueInput(const MSG& message);
// Queues the key message of a key going down or up, as Win32 makes it: WM_SYSKEYDOWN/UP with Alt
// held and for Alt and F10 themselves, lParam with a repeat count of 1, the set-1 scan code and its
// extended-key bit (from the key's DirectInput code), the Alt bit, the previous state and the
// transition. Nothing for a window that is gone.
void QueueKeyMessage(HWND window, int virtualKey, int dik, bool down, bool repeat, bool alt);
// Forgets every queued message of a window that is being destroyed.
void QueueDropWindow(HWND window);
