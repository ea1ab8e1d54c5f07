// DirectMusicSegment.h: a segment of the stand-in: the PCM of one wave file and the buffer Download
// makes of it.
#pragma once

#include "platform/dmusici.h"
#include "platform/core/ComObject.h"
#include "platform/openal/Wave.h"

class CDirectMusicOutput;

class CDirectMusicSegment : public IDirectMusicSegment8, private CComObject
{
  public:
    // A segment of the decoded sound (empty for one made by CoCreateInstance), one reference held.
    explicit CDirectMusicSegment(const SWavePcm& pcm);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE SetRepeats(DWORD count) override;
    HRESULT STDMETHODCALLTYPE GetRepeats(DWORD* count) override;
    HRESULT STDMETHODCALLTYPE Download(IUnknown* target) override;
    HRESULT STDMETHODCALLTYPE Unload(IUnknown* target) override;

    // The buffer on this output, made now when Download has not made it; 0 when the output is
    // silent or closed.
    unsigned BufferFor(CDirectMusicOutput* to);
    // The repeat count last set.
    DWORD Repeats() const;

  private:
    virtual ~CDirectMusicSegment();
    void DropBuffer();

    SWavePcm pcm;
    DWORD repeats;
    CDirectMusicOutput* output; // the output holding the buffer, one reference, or null
    unsigned buffer;
};
