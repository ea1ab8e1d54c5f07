// Com.cpp: COM initialisation counting and CoCreateInstance over the layer's own classes.
#include "platform/com.h"

#include "platform/linux/Backend.h"

const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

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
    return BackendCreateDirectMusicObject(clsid, iid, object);
}

HRESULT BackendQueryInterface(IUnknown* self, REFIID offered, REFIID asked, void** object)
{
    if (!object)
        return E_POINTER;
    if (asked != IID_IUnknown && asked != offered)
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Every layer object derives from its one interface alone, so self is that interface too.
    self->AddRef();
    *object = self;
    return S_OK;
}
