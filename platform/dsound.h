// dsound.h: the DirectSound 3D listener and buffer interfaces, their parameter blocks and
// constants.
#pragma once

#ifdef _WIN32
#include <dsound.h>
#else

#include "platform/wintypes.h"

typedef float D3DVALUE;

// A point or direction; DirectSound's axes are left-handed with z into the screen.
typedef struct _D3DVECTOR
{
    D3DVALUE x;
    D3DVALUE y;
    D3DVALUE z;
} D3DVECTOR;

// Everything the listener has, in one block; dwSize is 64 (sizeof this block).
typedef struct _DS3DLISTENER
{
    DWORD dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    D3DVECTOR vOrientFront;
    D3DVECTOR vOrientTop;
    D3DVALUE flDistanceFactor;
    D3DVALUE flRolloffFactor;
    D3DVALUE flDopplerFactor;
} DS3DLISTENER, *LPDS3DLISTENER;
typedef const DS3DLISTENER* LPCDS3DLISTENER;

// Everything a 3D buffer has, in one block; dwSize is 64 (sizeof this block).
typedef struct _DS3DBUFFER
{
    DWORD dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    DWORD dwInsideConeAngle;
    DWORD dwOutsideConeAngle;
    D3DVECTOR vConeOrientation;
    LONG lConeOutsideVolume;
    D3DVALUE flMinDistance;
    D3DVALUE flMaxDistance;
    DWORD dwMode;
} DS3DBUFFER, *LPDS3DBUFFER;
typedef const DS3DBUFFER* LPCDS3DBUFFER;

// Processing modes of a 3D buffer.
#define DS3DMODE_NORMAL 0x00000000
#define DS3DMODE_HEADRELATIVE 0x00000001
#define DS3DMODE_DISABLE 0x00000002

// When a parameter change takes effect.
#define DS3D_IMMEDIATE 0x00000000
#define DS3D_DEFERRED 0x00000001

#define DS3D_DEFAULTDISTANCEFACTOR 1.0f
#define DS3D_DEFAULTROLLOFFFACTOR 1.0f
#define DS3D_DEFAULTDOPPLERFACTOR 1.0f
#define DS3D_DEFAULTMINDISTANCE 1.0f
#define DS3D_DEFAULTMAXDISTANCE 1000000000.0f
#define DS3D_DEFAULTCONEANGLE 360
#define DS3D_DEFAULTCONEOUTSIDEVOLUME 0

#define DSERR_INVALIDPARAM E_INVALIDARG

extern const IID IID_IDirectSound3DListener;
extern const IID IID_IDirectSound3DBuffer;

// The DirectSound object; the system only ever passes null where one is asked for.
struct IDirectSound;

// The listener of an audio path's primary buffer.
struct IDirectSound3DListener : public IUnknown
{
    // Fills the block; DSERR_INVALIDPARAM when it is null or its dwSize is neither 64 nor sizeof
    // the block.
    virtual HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DLISTENER listener) = 0;
    // The listener's position.
    virtual HRESULT STDMETHODCALLTYPE GetPosition(D3DVECTOR* position) = 0;
    // Applies the whole block; DSERR_INVALIDPARAM as for GetAllParameters.
    virtual HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DLISTENER listener, DWORD apply) = 0;
    // Moves the listener.
    virtual HRESULT STDMETHODCALLTYPE SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z,
                                                  DWORD apply) = 0;

  protected:
    ~IDirectSound3DListener() = default;
};
typedef IDirectSound3DListener* LPDIRECTSOUND3DLISTENER;

// The 3D buffer of an audio path: where its sounds come from.
struct IDirectSound3DBuffer : public IUnknown
{
    // Fills the block; DSERR_INVALIDPARAM when it is null or its dwSize is neither 64 nor sizeof
    // the block.
    virtual HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DBUFFER buffer) = 0;
    // The processing mode (DS3DMODE_*).
    virtual HRESULT STDMETHODCALLTYPE GetMode(LPDWORD mode) = 0;
    // The buffer's position.
    virtual HRESULT STDMETHODCALLTYPE GetPosition(D3DVECTOR* position) = 0;
    // Applies the whole block; DSERR_INVALIDPARAM as for GetAllParameters or for an unknown mode.
    virtual HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DBUFFER buffer, DWORD apply) = 0;
    // Sets the processing mode; DSERR_INVALIDPARAM for an unknown mode.
    virtual HRESULT STDMETHODCALLTYPE SetMode(DWORD mode, DWORD apply) = 0;
    // Moves the buffer (relative to the listener in head-relative mode).
    virtual HRESULT STDMETHODCALLTYPE SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z,
                                                  DWORD apply) = 0;

  protected:
    ~IDirectSound3DBuffer() = default;
};
typedef IDirectSound3DBuffer* LPDIRECTSOUND3DBUFFER;

#endif
