// DirectMusicRegistry.cpp: the DirectMusic classes CoCreateInstance can make, by class identifier.
#include "platform/dmusici.h"
#include "platform/openal/DirectMusicObjects.h"
#include "platform/openal/DirectMusicSegment.h"
#include "platform/openal/Wave.h"
#include "platform/seams/DirectMusicSeam.h"

// Makes a loader, a performance or an empty segment by class identifier and returns it through the
// requested interface. The first two can be made to fail through the seam, while the segment has
// no such step. The result pointer must not be null, as it is cleared unchecked.
HRESULT CreateDirectMusicObject(REFCLSID clsid, REFIID iid, void** object)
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
        HRESULT result = segment->QueryInterface(iid, object);
        // Leaves the caller's reference alone, or destroys the segment if the interface was
        // refused.
        segment->Release();
        return result;
    }
    return REGDB_E_CLASSNOTREG;
}
