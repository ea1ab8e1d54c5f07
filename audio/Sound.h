// Sound.h: one loaded sound: a DirectMusic segment made from a wave file and, for a 3D sound, its
// 3D buffer.
#pragma once

struct IDirectMusicSegment8;
struct IDirectSound3DBuffer;

class CSound
{
  public:
    // No segment, no buffer, not 3D.
    CSound();
    // Releases the segment, then the 3D buffer, each when held.
    ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Owned COM references, shared with the sound system.
    IDirectMusicSegment8* segment;  // null when the file did not load
    IDirectSound3DBuffer* buffer3D; // the 3D path's buffer for a 3D sound, else null
    bool is3D;
};
