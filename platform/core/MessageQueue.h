// MessageQueue.h: the thread's message queue, which every backend keeps alike; the backend feeds it
// through BackendPumpEvents (core/Backend.h).
#pragma once

#include "platform/win32.h"

// Queues an input message; it comes out of PeekMessageA after the posted ones. Of a run of mouse
// moves to one window only the latest is kept, as Win32 does.
void QueueInput(const MSG& message);
// Forgets every queued message of a window that is being destroyed.
void QueueDropWindow(HWND window);
