// ComObject.cpp: the reference count of the layer's COM objects.
#include "platform/linux/ComObject.h"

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
