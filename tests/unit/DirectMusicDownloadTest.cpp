// DirectMusicDownloadTest.cpp: a segment downloads to the performance or to one of its audio paths,
// and to nothing else.
#include <gtest/gtest.h>

#include "platform/com.h"
#include "platform/dmusici.h"

// Makes a performance, a loader, a segment and a 3D audio path, then offers each of them, and
// null, to the segment's Download and Unload. The performance is initialised before the path is
// asked of it.
TEST(DirectMusicDownload, TakesThePerformanceAndItsPathsAndRefusesAnythingElse)
{
    ASSERT_EQ(CoInitialize(NULL), S_OK);
    IDirectMusicPerformance8* performance = nullptr;
    IDirectMusicLoader8* loader = nullptr;
    IDirectMusicSegment8* segment = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, NULL, CLSCTX_INPROC_SERVER,
                               IID_IDirectMusicPerformance8, (void**)&performance),
              S_OK);
    ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, NULL, CLSCTX_INPROC_SERVER,
                               IID_IDirectMusicLoader8, (void**)&loader),
              S_OK);
    ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicSegment, NULL, CLSCTX_INPROC_SERVER,
                               IID_IDirectMusicSegment8, (void**)&segment),
              S_OK);
    ASSERT_EQ(performance->InitAudio(NULL, NULL, NULL, DMUS_APATH_SHARED_STEREOPLUSREVERB, 64,
                                     DMUS_AUDIOF_ALL, NULL),
              S_OK);
    IDirectMusicAudioPath* path = nullptr;
    ASSERT_EQ(performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_3D, 64, TRUE, &path), S_OK);

    // The loader and the segment are valid COM objects of the wrong kind, so they get
    // E_INVALIDARG, while null has its own answer, E_POINTER.
    const struct
    {
        const char* name;
        IUnknown* target;
        HRESULT result;
    } cases[] = {
        {"the performance", performance, S_OK}, {"its 3D path", path, S_OK},
        {"the loader", loader, E_INVALIDARG},   {"the segment itself", segment, E_INVALIDARG},
        {"nothing", nullptr, E_POINTER},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.result, segment->Download(c.target)) << c.name;
        // Unload refuses only null: the loader and the segment, which Download turned away, still
        // get S_OK.
        EXPECT_EQ(c.target ? S_OK : E_POINTER, segment->Unload(c.target)) << c.name;
    }

    // All four objects are released before CoUninitialize, which balances the CoInitialize at the
    // top.
    segment->Release();
    path->Release();
    performance->CloseDown();
    performance->Release();
    loader->Release();
    CoUninitialize();
}
