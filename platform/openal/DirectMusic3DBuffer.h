// DirectMusic3DBuffer.h: the 3D buffer of a dynamic 3D audio path: one positional OpenAL source.
#pragma once

#include "platform/dsound.h"
#include "platform/core/ComObject.h"

class CDirectMusicOutput;

class CDirectMusic3DBuffer : public IDirectSound3DBuffer, private CComObject
{
  public:
    // A buffer with its own source on the output (none when the output is silent), one reference
    // held.
    explicit CDirectMusic3DBuffer(CDirectMusicOutput* output);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DBUFFER buffer) override;
    HRESULT STDMETHODCALLTYPE GetMode(LPDWORD mode) override;
    HRESULT STDMETHODCALLTYPE GetPosition(D3DVECTOR* position) override;
    HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DBUFFER buffer, DWORD apply) override;
    HRESULT STDMETHODCALLTYPE SetMode(DWORD mode, DWORD apply) override;
    HRESULT STDMETHODCALLTYPE SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;

    // The source the path plays on; 0 when the output is silent or closed.
    unsigned Source() const;

  private:
    virtual ~CDirectMusic3DBuffer();

    CDirectMusicOutput* output; // one reference
    unsigned source;
    DS3DBUFFER parameters;
};
