// dmusici.h: the DirectMusic 8 loader, performance, audio path and segment interfaces, identifiers
// and flags.
#pragma once

#ifdef _WIN32
#include <dmusici.h>
#else

#include "platform/dsound.h"
#include "platform/wintypes.h"

typedef LONGLONG REFERENCE_TIME;
typedef LONG MUSIC_TIME;

// Class identifiers CoCreateInstance knows.
extern const CLSID CLSID_DirectMusicLoader;
extern const CLSID CLSID_DirectMusicPerformance;
extern const CLSID CLSID_DirectMusicSegment;
// Interface identifiers.
extern const IID IID_IDirectMusicLoader8;
extern const IID IID_IDirectMusicPerformance8;
extern const IID IID_IDirectMusicSegment8;
extern const IID IID_IDirectMusicAudioPath8;
// Every object class the loader knows, for SetSearchDirectory.
extern const GUID GUID_DirectMusicAllTypes;

// Standard audio path types.
#define DMUS_APATH_SHARED_STEREOPLUSREVERB 1
#define DMUS_APATH_DYNAMIC_3D 6
#define DMUS_APATH_DYNAMIC_MONO 7
#define DMUS_APATH_DYNAMIC_STEREO 8

// InitAudio feature flags.
#define DMUS_AUDIOF_3D 0x1
#define DMUS_AUDIOF_ENVIRON 0x2
#define DMUS_AUDIOF_EAX 0x4
#define DMUS_AUDIOF_DMOS 0x8
#define DMUS_AUDIOF_STREAMING 0x10
#define DMUS_AUDIOF_BUFFERS 0x20
#define DMUS_AUDIOF_ALL 0x3F

// Segment play flags.
#define DMUS_SEGF_REFTIME 0x40
#define DMUS_SEGF_SECONDARY 0x80
#define DMUS_SEGF_DEFAULT 0x4000

// Repeat count meaning: until stopped.
#define DMUS_SEG_REPEAT_INFINITE 0xFFFFFFFF

// Stages of an audio path, for GetObjectInPath.
#define DMUS_PATH_SEGMENT 0x1000
#define DMUS_PATH_AUDIOPATH 0x2000
#define DMUS_PATH_PERFORMANCE 0x3000
#define DMUS_PATH_PORT 0x4000
#define DMUS_PATH_BUFFER 0x6000
#define DMUS_PATH_MIXIN_BUFFER 0x7000
#define DMUS_PATH_PRIMARY_BUFFER 0x8000

// Wildcards for GetObjectInPath.
#define DMUS_PCHANNEL_ALL 0xFFFFFFFB

// Results beyond the common ones.
#define DMUS_E_NOT_INIT ((HRESULT)0x88781181L)
#define DMUS_E_LOADER_FAILEDOPEN ((HRESULT)0x88781170L)
#define DMUS_E_UNSUPPORTED_STREAM ((HRESULT)0x88781150L)
#define DMUS_E_NOT_FOUND ((HRESULT)0x88781193L)
#define DMUS_E_ALREADY_INITED ((HRESULT)0x88781198L)

// Objects the system only ever passes as null.
struct IDirectMusic;
struct IDirectMusicSegmentState;
struct IDirectMusicGraph;
typedef struct _DMUS_AUDIOPARAMS DMUS_AUDIOPARAMS;

// A playable piece; here the PCM of one wave file.
struct IDirectMusicSegment : public IUnknown
{
    // How many extra times the segment plays; DMUS_SEG_REPEAT_INFINITE until stopped.
    virtual HRESULT STDMETHODCALLTYPE SetRepeats(DWORD repeats) = 0;
    // The repeat count last set (0 at first); E_POINTER for null.
    virtual HRESULT STDMETHODCALLTYPE GetRepeats(DWORD* repeats) = 0;

  protected:
    ~IDirectMusicSegment() = default;
};

// A segment that can be downloaded to a performance or an audio path.
struct IDirectMusicSegment8 : public IDirectMusicSegment
{
    // Makes the segment's sound data ready on the performance or audio path given; E_POINTER for
    // null, E_INVALIDARG for anything else.
    virtual HRESULT STDMETHODCALLTYPE Download(IUnknown* audioPath) = 0;
    // Gives the sound data made by Download back.
    virtual HRESULT STDMETHODCALLTYPE Unload(IUnknown* audioPath) = 0;

  protected:
    ~IDirectMusicSegment8() = default;
};

// A chain from the performance to sound buffers.
struct IDirectMusicAudioPath : public IUnknown
{
    // Fetches an object of a stage (here the 3D buffer of DMUS_PATH_BUFFER, the listener of
    // DMUS_PATH_PRIMARY_BUFFER); DMUS_E_NOT_FOUND for anything the path does not have.
    virtual HRESULT STDMETHODCALLTYPE GetObjectInPath(DWORD pChannel, DWORD stage, DWORD buffer,
                                                      REFGUID guidObject, DWORD index,
                                                      REFGUID iidInterface, void** object) = 0;
    // Starts or stops everything the path plays.
    virtual HRESULT STDMETHODCALLTYPE Activate(BOOL activate) = 0;

  protected:
    ~IDirectMusicAudioPath() = default;
};
typedef IDirectMusicAudioPath IDirectMusicAudioPath8;

// Plays segments.
struct IDirectMusicPerformance : public IUnknown
{
    // Stops what plays (a null segment and state: everything) at once.
    virtual HRESULT STDMETHODCALLTYPE Stop(IDirectMusicSegment* segment,
                                           IDirectMusicSegmentState* segmentState, MUSIC_TIME time,
                                           DWORD flags) = 0;
    // Stops everything and gives up the output; later calls do nothing harmful.
    virtual HRESULT STDMETHODCALLTYPE CloseDown() = 0;

  protected:
    ~IDirectMusicPerformance() = default;
};

// The DirectMusic 8 performance with audio paths.
struct IDirectMusicPerformance8 : public IDirectMusicPerformance
{
    // Opens the output and the default audio path of the type given; DMUS_E_ALREADY_INITED on a
    // second call. With no sound device it still succeeds and the performance plays silently.
    virtual HRESULT STDMETHODCALLTYPE InitAudio(IDirectMusic** directMusic,
                                                IDirectSound** directSound, HWND window,
                                                DWORD defaultPathType, DWORD pChannelCount,
                                                DWORD flags, DMUS_AUDIOPARAMS* params) = 0;
    // Plays a segment on the audio path given, or on the default path for null; E_POINTER without a
    // segment.
    virtual HRESULT STDMETHODCALLTYPE PlaySegmentEx(IUnknown* source, WCHAR* segmentName,
                                                    IUnknown* transition, DWORD flags,
                                                    LONGLONG startTime,
                                                    IDirectMusicSegmentState** segmentState,
                                                    IUnknown* from, IUnknown* audioPath) = 0;
    // Creates an audio path of a standard type; DMUS_E_NOT_INIT before InitAudio or after
    // CloseDown.
    virtual HRESULT STDMETHODCALLTYPE CreateStandardAudioPath(
        DWORD type, DWORD pChannelCount, BOOL activate, IDirectMusicAudioPath** audioPath) = 0;
    // The default audio path made by InitAudio (one more reference); DMUS_E_NOT_INIT when there is
    // none.
    virtual HRESULT STDMETHODCALLTYPE GetDefaultAudioPath(IDirectMusicAudioPath** audioPath) = 0;

  protected:
    ~IDirectMusicPerformance8() = default;
};

// Finds and loads files into objects.
struct IDirectMusicLoader8 : public IUnknown
{
    // Where relative names of a class are looked up; clear drops the cache of loaded objects.
    // E_POINTER for a null path.
    virtual HRESULT STDMETHODCALLTYPE SetSearchDirectory(REFGUID classId, WCHAR* path,
                                                         BOOL clear) = 0;
    // Loads a file into a new object (a wave file into a segment); a relative name is looked up in
    // the search directory. DMUS_E_LOADER_FAILEDOPEN when the file cannot be opened,
    // DMUS_E_UNSUPPORTED_STREAM when it is not a wave file the layer can decode, E_NOINTERFACE for
    // other classes.
    virtual HRESULT STDMETHODCALLTYPE LoadObjectFromFile(REFGUID classId, REFIID iid,
                                                         WCHAR* filePath, void** object) = 0;

  protected:
    ~IDirectMusicLoader8() = default;
};

#endif
