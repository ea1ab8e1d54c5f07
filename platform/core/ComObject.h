// ComObject.h: CComObject, the reference count that every COM object of the layer keeps, counted as
// COM does, and the QueryInterface they share.
#pragma once

#include "platform/wintypes.h"

// A layer object derives from its one interface first (QueryInterface hands out that address) and
// from this second; its AddRef and Release return AddReference() and ReleaseReference().
class CComObject
{
  public:
    CComObject(const CComObject&) = delete;
    CComObject& operator=(const CComObject&) = delete;

  protected:
    // Starts with one reference, the creator's.
    CComObject() = default;
    // The last ReleaseReference deletes the object through this.
    virtual ~CComObject() = default;

    // One reference more; returns the new count.
    ULONG AddReference();
    // One reference less; the last one deletes the object. Returns the count left.
    ULONG ReleaseReference();

  private:
    ULONG references = 1;
};

// QueryInterface of a layer object that offers one interface besides IUnknown: hands out self with
// a new reference for either, E_NOINTERFACE (and null) for any other, E_POINTER without somewhere
// to put it.
HRESULT QueryOneInterface(IUnknown* self, REFIID offered, REFIID asked, void** object);
