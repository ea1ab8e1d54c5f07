// com.h: COM initialisation and the creation of in-process objects by class and interface
// identifiers.
#pragma once

#ifdef _WIN32
#include <objbase.h>
#else

#include "platform/wintypes.h"

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2

// S_OK the first time on a thread, S_FALSE when already initialised.
HRESULT WINAPI CoInitialize(LPVOID reserved);
void WINAPI CoUninitialize();
// Creates one of the layer's classes (the DirectMusic objects); REGDB_E_CLASSNOTREG for any other,
// CO_E_NOTINITIALIZED before CoInitialize, CLASS_E_NOAGGREGATION with an outer object.
HRESULT WINAPI CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid,
                                LPVOID* object);

#endif
