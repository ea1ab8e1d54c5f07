// X11Errors.h: the X11 side of the backend's windows: the error filter and the X ids behind SDL
// windows; SDL types allowed.
#pragma once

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
