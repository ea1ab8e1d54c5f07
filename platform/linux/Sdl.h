// Sdl.h: what the Linux backend's parts (window, DirectInput, messages) share about SDL; SDL types
// allowed.
#pragma once

#include "platform/wintypes.h"

struct SDL_Window;

// Brings SDL's video subsystem up once; false when no display can be opened.
bool SdlInitVideo();
// The SDL window behind a window handle, or null for no window of ours.
SDL_Window* SdlWindowOf(HWND window);
// Whether the window has the keyboard focus (the foreground, as DirectInput sees it).
bool SdlHasFocus(HWND window);
// The exclusive DirectInput mouse turns the window's mouse messages off while it is acquired.
void SdlSetMouseMessages(bool enabled);
