// Backend.h: what a backend of the layer must provide, a line (or a few) a service. The core and
// the sound call nothing else of it; a backend may use everything of the core.
#pragma once

#include <vector>

#include "platform/win32.h"

class CInputDevice;

// Window: CreateWindowExA, ShowWindow, SetForegroundWindow, GetFocus, SetFocus, GetSystemMetrics
// and ChangeDisplaySettingsA (winuser.h), on a CWindowBase of the backend's own
// (core/WindowBase.h).

// Event pump: moves the events that came in since the last call into the queue's input messages
// (core/MessageQueue.h).
void BackendPumpEvents();
// A message stamped with the backend's clock and, where it knows it, the pointer's screen position.
MSG BackendMakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Wait: waits a short while for events, for GetMessageA while the queue is empty.
void BackendWaitForEvents();

// Clock: QueryPerformanceCounter, QueryPerformanceFrequency and Sleep (winbase.h).

// Keys and mouse: a new DirectInput keyboard or mouse of the backend, with one reference.
CInputDevice* BackendCreateInputDevice(bool isMouse);
// Every DirectInput object holds the backend's input while it lives.
void BackendHoldInput();
void BackendReleaseInput();
// And the window's side: SetCapture, GetCapture, ReleaseCapture and ShowCursor (winuser.h).

// Message box: MessageBoxA (winuser.h), answered by the test seam's hook when one is set.

// GL context: the formats the backend's display offers, by 1-based index; empty when there is no
// display.
const std::vector<PIXELFORMATDESCRIPTOR>& BackendOfferedFormats();
// And SetPixelFormat, SwapBuffers, the palettes and the wgl calls (wingdi.h).
