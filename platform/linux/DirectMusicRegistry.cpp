// DirectMusicRegistry.cpp: the DirectMusic classes CoCreateInstance can make, by class identifier.
#include "platform/dmusici.h"
#include "platform/linux/Backend.h"
#include "platform/linux/DirectMusicBackend.h"
#include "platform/linux/DirectMusicSegment.h"

// Picks the factory by class identifier and returns the requested interface through `object`,
// which is nulled first and so stays null for an unknown class or a step the test seam fails.
HRESULT BackendCreateDirectMusicObject(REFCLSID clsid, REFIID iid, void** object)
{
    *object = nullptr;
    if (clsid == CLSID_DirectMusicLoader)
        return DirectMusicStepFails(DMSTEP_CREATE_LOADER) ? E_FAIL
                                                          : CreateDirectMusicLoader(iid, object);
    if (clsid == CLSID_DirectMusicPerformance)
        return DirectMusicStepFails(DMSTEP_CREATE_PERFORMANCE)
                   ? E_FAIL
                   : CreateDirectMusicPerformance(iid, object);
    if (clsid == CLSID_DirectMusicSegment)
    {
        // An empty segment: it plays nothing.
        CDirectMusicSegment* segment = new CDirectMusicSegment(SWavePcm());
        // The query gives the caller its own reference, so the release below drops only the
        // creator's; if the query fails, that release frees the segment.
        HRESULT result = segment->QueryInterface(iid, object);
        segment->Release();
        return result;
    }
    return REGDB_E_CLASSNOTREG;
}
