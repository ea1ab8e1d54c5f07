// Com.cpp: COM initialisation counting and CoCreateInstance over the layer's own classes, which are
// all DirectMusic's.
#include "platform/com.h"

#include "platform/openal/DirectMusicObjects.h"

// One thread does everything, so a plain count stands in for the per-thread apartment.
static int initCount = 0;

HRESULT WINAPI CoInitialize(LPVOID)
{
    return initCount++ == 0 ? S_OK : S_FALSE;
}

void WINAPI CoUninitialize()
{
    if (initCount > 0)
        --initCount;
}

HRESULT WINAPI CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD, REFIID iid, LPVOID* object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (initCount == 0)
        return CO_E_NOTINITIALIZED;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return CreateDirectMusicObject(clsid, iid, object);
}
