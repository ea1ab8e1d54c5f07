// Backend.h: what a backend of the layer must provide, service by service. The core and the sound
// call nothing else of it; a backend may use everything of the core. Where a service has no part
// that the backends share, the backend defines the Win32 call itself: those calls are declared
// here too, so that this file names everything a backend defines.
#pragma once

#include <vector>

#include "platform/win32.h"

class CInputDevice;
class CWindowBase;
struct CWindowClass;

// Window. Whether a window of the class can be made now (the display comes up with the first);
// false, said once on standard error, when there is no display for it.
bool BackendCanMakeWindow(const CWindowClass& windowClass);
// A new window of the backend whose client area is at (x, y) on the screen.
CWindowBase* BackendNewWindow(WNDPROC proc, const char* title, DWORD style, DWORD exStyle, int x,
                              int y, int clientWidth, int clientHeight);
// After WM_CREATE: gives the window its surface if it has none yet; false when it cannot.
bool BackendFinishWindow(CWindowBase* window);
// Shows or hides the window's surface; minimises or restores it.
void BackendShowWindow(CWindowBase* window, bool shown);
void BackendMinimizeWindow(CWindowBase* window, bool minimized);
// The Win32 calls of the window service (winuser.h and wingdi.h say what each answers): the
// foreground and the keyboard focus, the screen's size and the full-screen mode.
BOOL WINAPI SetForegroundWindow(HWND handle);
HWND WINAPI GetFocus();
HWND WINAPI SetFocus(HWND handle);
int WINAPI GetSystemMetrics(int index);
LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

// Event pump: moves the events that came in since the last call into the queue's input messages
// (core/MessageQueue.h).
void BackendPumpEvents();
// A message stamped with the backend's clock and, where it knows it, the pointer's screen position.
MSG BackendMakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Wait: waits a short while for events, for GetMessageA while the queue is empty.
void BackendWaitForEvents();

// Clock: a monotonic count and its counts a second; sleeping.
LONGLONG BackendClockCount();
LONGLONG BackendClockFrequency();
void BackendSleep(DWORD milliseconds);

// Keys and mouse: a new DirectInput keyboard or mouse of the backend, with one reference.
CInputDevice* BackendCreateInputDevice(bool isMouse);
// Every DirectInput object holds the backend's input while it lives.
void BackendHoldInput();
void BackendReleaseInput();
// The mouse captured by a window or let go again; the pointer shown or hidden.
void BackendCaptureMouse(HWND window, bool captured);
void BackendShowCursor(bool shown);

// Message box: shows the box (caption and text never null) and returns the answer; where no box
// can be shown, says it on standard error and answers IDOK.
int BackendShowMessageBox(HWND owner, const char* caption, const char* text, UINT type);

// GL context: the formats the backend's display offers, by 1-based index; empty when there is no
// display.
const std::vector<PIXELFORMATDESCRIPTOR>& BackendOfferedFormats();
// Makes the window's surface draw with an offered format; false when it cannot.
bool BackendSetPixelFormat(CWindowBase* window, const PIXELFORMATDESCRIPTOR& format);
// A new GL context for the window's surface, not made current; null when it cannot be made.
void* BackendCreateGlContext(CWindowBase* window);
// Makes the context current on the window; both null: none is current. False when it fails.
bool BackendMakeGlCurrent(CWindowBase* window, void* context);
// Deletes a context (first making none current if it is current).
void BackendDeleteGlContext(void* context);
// The context current now, or null.
void* BackendCurrentGlContext();
// The Win32 call that shows the back buffer of the window's surface (wingdi.h).
BOOL WINAPI SwapBuffers(HDC dc);
