// ComObject.h: CComObject, the reference count that every COM object of the layer keeps, counted as
// COM does.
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
