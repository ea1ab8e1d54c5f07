// DirectMusicAudioPath.h: an audio path of the stand-in: unpositioned voices, or one positional 3D
// buffer.
#pragma once

#include "platform/dmusici.h"
#include "platform/core/ComObject.h"
#include "platform/openal/DirectMusicOutputOwner.h"

class CDirectMusicOutput;
class CDirectMusic3DBuffer;
class CDirectMusicSegment;

class CDirectMusicAudioPath : public IDirectMusicAudioPath8,
                              public CDirectMusicOutputOwner,
                              private CComObject
{
  public:
    // A path of a standard type on the output (a dynamic 3D path gets its 3D buffer), one reference
    // held.
    CDirectMusicAudioPath(CDirectMusicOutput* out, DWORD type, BOOL activate);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetObjectInPath(DWORD pChannel, DWORD stage, DWORD buffer,
                                              REFGUID guidObject, DWORD index, REFGUID iidInterface,
                                              void** object) override;
    HRESULT STDMETHODCALLTYPE Activate(BOOL activate) override;

    // Plays the segment from its start with its repeat count; an inactive path plays nothing.
    void Play(CDirectMusicSegment* segment);
    // The output the path plays into.
    CDirectMusicOutput* Output() const override;

  private:
    virtual ~CDirectMusicAudioPath();

    CDirectMusicOutput* output;     // one reference
    CDirectMusic3DBuffer* buffer3D; // one reference, only on a 3D path
    bool active;
};
