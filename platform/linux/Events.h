// Events.h: what the backend's window, message and key-table parts share without SDL types.
#pragma once

#include "platform/win32.h"

// Forgets every queued message of a window that is being destroyed.
void QueueDropWindow(HWND window);
// The Windows virtual-key code of an SDL scancode; 0 for keys without one.
int VirtualKeyFromScancode(int scancode);
// The PC keyboard's set-1 scan code of an SDL scancode, with 0x100 added for extended keys; 0 when
// unknown.
int ScanCodeFromScancode(int scancode);
// Reports once on standard error that no display could be opened, and why.
void ReportNoDisplay(const char* reason);

struct SDL_Window;
struct SDL_SysWMmsg;
// Lets X errors about windows destroyed by other clients pass instead of ending the program; X11
// only.
void InstallX11ErrorFilter();
// Learns the GLX extension's codes from the display of the first X window, so GLX errors about a
// destroyed window pass the filter too.
void LearnX11Extensions(SDL_Window* window);
// The X window id of an SDL window; 0 when it is not an X window.
unsigned long X11WindowOf(SDL_Window* window);
// The X window a window-system event reports destroyed (remembering it as gone); 0 for other
// events.
unsigned long X11DestroyedWindow(const SDL_SysWMmsg* message);
