// DirectMusicOutput.h: the sound output shared by a performance's objects: an OpenAL device,
// context and sources.
#pragma once

#include <vector>

#include "platform/dsound.h"

struct SWavePcm;

class CDirectMusicOutput
{
  public:
    // Opens the default device with a context; when none opens the output is silent: every call
    // still works.
    CDirectMusicOutput();
    CDirectMusicOutput(const CDirectMusicOutput&) = delete;
    CDirectMusicOutput& operator=(const CDirectMusicOutput&) = delete;

    // One more holder.
    void AddRef();
    // One holder less; the last one closes the output and deletes it.
    void Release();

    // Whether a device opened and the output has not been closed.
    bool IsAudible() const;
    // Whether Close has run; a closed output plays nothing again.
    bool IsClosed() const;
    // Stops and deletes every source and buffer and gives up the context and device; again does
    // nothing.
    void Close();

    // A buffer with the PCM's samples; 0 when silent or closed (a buffer id 0 plays nothing).
    unsigned CreateBuffer(const SWavePcm& pcm);
    // Stops every source that plays the buffer, then deletes it; nothing for 0 or after Close.
    void DeleteBuffer(unsigned buffer);
    // A source for an audio path's 3D buffer, positioned by SetSource3D; 0 when silent or closed.
    unsigned CreateSource();
    // Deletes a source made by CreateSource; nothing for 0 or after Close.
    void DeleteSource(unsigned source);
    // Plays the buffer on the source from its start, replacing what it played; repeats extra times
    // (DMUS_SEG_REPEAT_INFINITE: until stopped). Nothing when either is 0.
    void PlayOnSource(unsigned source, unsigned buffer, unsigned long repeats);
    // Plays the buffer on a new non-positional source (relative, at the listener); the source is
    // reused once it has finished. Nothing for buffer 0.
    void PlayUnpositioned(unsigned buffer, unsigned long repeats);
    // Stops one source made by CreateSource; nothing for 0.
    void StopSource(unsigned source);
    // Stops every source at once.
    void StopAll();
    // Whether any source is playing now (false when silent).
    bool AnyPlaying();

    // The listener's parameters as last set (DirectSound's defaults at first).
    void GetListener(DS3DLISTENER* parameters) const;
    // Moves and orients OpenAL's listener; the distance factor scales the speed of sound, the
    // rolloff applies to every positional source.
    void SetListener(const DS3DLISTENER& parameters);
    // Places a 3D buffer's source: position, velocity, distances, cone and mode (head-relative
    // sources move with the listener, a disabled one sounds at the listener).
    void SetSource3D(unsigned source, const DS3DBUFFER& parameters);

  private:
    ~CDirectMusicOutput();

    // A source the output made, with the buffer it last played.
    struct SVoice
    {
        unsigned source;
        unsigned buffer;
        bool unpositioned; // made by PlayUnpositioned, reused once stopped
    };

    void MakeCurrent();
    void StartBuffer(unsigned source, unsigned buffer, unsigned long repeats);
    void ApplyRolloff();

    unsigned long refCount;
    void* device;  // ALCdevice, kept out of this header
    void* context; // ALCcontext
    bool closed;
    DS3DLISTENER listener;
    std::vector<SVoice> voices;
    std::vector<unsigned> buffers;
};
