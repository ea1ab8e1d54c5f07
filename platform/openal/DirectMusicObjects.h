// DirectMusicObjects.h: how the DirectMusic stand-in's objects make and find each other.
#pragma once

#include "platform/dsound.h"
#include "platform/wintypes.h"

class CDirectMusicOutput;

// Creates a DirectMusic object of the layer by class; REGDB_E_CLASSNOTREG for classes it does not
// know.
HRESULT CreateDirectMusicObject(REFCLSID clsid, REFIID iid, void** object);
// Creates the loader; E_NOINTERFACE for an interface it does not have.
HRESULT CreateDirectMusicLoader(REFIID iid, void** object);
// Creates a performance; E_NOINTERFACE for an interface it does not have.
HRESULT CreateDirectMusicPerformance(REFIID iid, void** object);
// A new listener object (one reference) for OpenAL's listener on the output.
IDirectSound3DListener* CreateDirectMusicListener(CDirectMusicOutput* output);
