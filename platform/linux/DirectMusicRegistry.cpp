// DirectMusicRegistry.cpp: placeholder until the DirectMusic stand-in exists: no class is known.
#include "platform/linux/Backend.h"

HRESULT BackendCreateDirectMusicObject(REFCLSID, REFIID, void** object)
{
    *object = nullptr;
    return REGDB_E_CLASSNOTREG;
}
