// Backend.h: what the backend's parts share with each other (window, DirectInput, DirectMusic); SDL
// types allowed.
#pragma once

#include "platform/linux/MessageQueue.h"
#include "platform/wintypes.h"

struct SDL_Window;

// Brings SDL's video subsystem up once; false when no display can be opened.
bool BackendInitVideo();
// The SDL window behind a window handle, or null for no window of ours.
SDL_Window* BackendSdlWindow(HWND window);
// Whether the window has the keyboard focus (the foreground, as DirectInput sees it).
bool BackendHasFocus(HWND window);
// The exclusive DirectInput mouse turns the window's mouse messages off while it is acquired.
void BackendSetMouseMessages(bool enabled);

// QueryInterface of a layer object that offers one interface besides IUnknown: hands out self with
// a new reference for either, E_NOINTERFACE (and null) for any other, E_POINTER without somewhere
// to put it.
HRESULT BackendQueryInterface(IUnknown* self, REFIID offered, REFIID asked, void** object);

// Creates a DirectMusic object of the layer by class; REGDB_E_CLASSNOTREG for classes it does not
// know.
HRESULT BackendCreateDirectMusicObject(REFCLSID clsid, REFIID iid, void** object);
