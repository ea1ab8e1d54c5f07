// ComObject.cpp: the reference count of the layer's COM objects, their QueryInterface and the
// identifiers every COM caller knows.
#include "platform/core/ComObject.h"

const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

ULONG CComObject::AddReference()
{
    return ++references;
}

ULONG CComObject::ReleaseReference()
{
    ULONG left = --references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT QueryOneInterface(IUnknown* self, REFIID offered, REFIID asked, void** object)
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
