// DirectMusicPerformance.h: the stand-in's performance: an output, its default path and the 3D
// paths made on it.
#pragma once

#include "platform/dmusici.h"
#include "platform/core/ComObject.h"
#include "platform/openal/DirectMusicOutputOwner.h"

class CDirectMusicOutput;
class CDirectMusicAudioPath;

class CDirectMusicPerformance : public IDirectMusicPerformance8,
                                public CDirectMusicOutputOwner,
                                private CComObject
{
  public:
    // A performance without output until InitAudio, one reference held.
    CDirectMusicPerformance();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Stop(IDirectMusicSegment* segment,
                                   IDirectMusicSegmentState* segmentState, MUSIC_TIME time,
                                   DWORD flags) override;
    HRESULT STDMETHODCALLTYPE CloseDown() override;
    HRESULT STDMETHODCALLTYPE InitAudio(IDirectMusic** directMusic, IDirectSound** directSound,
                                        HWND window, DWORD defaultPathType, DWORD pChannelCount,
                                        DWORD flags, DMUS_AUDIOPARAMS* params) override;
    HRESULT STDMETHODCALLTYPE PlaySegmentEx(IUnknown* source, WCHAR* segmentName,
                                            IUnknown* transition, DWORD flags, LONGLONG startTime,
                                            IDirectMusicSegmentState** segmentState, IUnknown* from,
                                            IUnknown* audioPath) override;
    HRESULT STDMETHODCALLTYPE CreateStandardAudioPath(DWORD type, DWORD pChannelCount,
                                                      BOOL activate,
                                                      IDirectMusicAudioPath** audioPath) override;
    HRESULT STDMETHODCALLTYPE GetDefaultAudioPath(IDirectMusicAudioPath** audioPath) override;

    // The output opened by InitAudio; null before it, and after CloseDown.
    CDirectMusicOutput* Output() const override;

  private:
    virtual ~CDirectMusicPerformance();
    bool Playable() const;

    CDirectMusicOutput* output;         // one reference, or null
    CDirectMusicAudioPath* defaultPath; // one reference, or null
    bool closedDown;
};
