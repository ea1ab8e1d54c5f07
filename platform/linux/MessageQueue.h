// MessageQueue.h: the thread's message queue, which every backend keeps alike (no SDL or browser
// type), and the three things each backend gives it.
#pragma once

#include "platform/win32.h"

// Queues an input message; it comes out of PeekMessageA after the posted ones. Of a run of mouse
// moves to one window only the latest is kept, as Win32 does.
void QueueInput(const MSG& message);
// Forgets every queued message of a window that is being destroyed.
void QueueDropWindow(HWND window);

// A message stamped with the backend's clock and, where it knows it, the pointer's screen position.
MSG BackendMakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Moves the events that came in since the last call into the queue's input messages.
void BackendPumpEvents();
// Waits a short while for events, for GetMessageA while the queue is empty.
void BackendWaitForEvents();
