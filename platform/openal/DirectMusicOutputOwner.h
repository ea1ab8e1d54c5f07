// DirectMusicOutputOwner.h: CDirectMusicOutputOwner, what a segment's Download and Unload need of
// the performance or audio path they are given: the output it plays into.
#pragma once

class CDirectMusicOutput;

class CDirectMusicOutputOwner
{
  public:
    // The output it plays into; null when it has none (a performance before InitAudio or after
    // CloseDown).
    virtual CDirectMusicOutput* Output() const = 0;

  protected:
    ~CDirectMusicOutputOwner() = default;
};
