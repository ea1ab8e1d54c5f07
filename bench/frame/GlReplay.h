// GlReplay.h: a recorded frame decoded once into runs of calls, so that replaying it costs little
// more than making the calls themselves: the floor the engine's frame is measured against.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32.h"

class CGlRecording;

class CGlReplay
{
  public:
    // Empty: a replay of nothing.
    CGlReplay();

    // Decodes the recording into runs; false (and an empty replay) when its array is damaged.
    bool Compile(const CGlRecording& recording);
    // Makes every decoded call again, in the recorded order, through the same wrappers the engine's
    // calls go through (so a stubbed OpenGL is stubbed here too), with no engine logic.
    void Replay() const;
    // Makes the same calls in the same order, the shapes' calls with constant arguments instead of
    // the recorded ones: with OpenGL stubbed, the cost of the calls alone, which the engine pays
    // too, so that what the replay adds to them (its own cost) can be told apart.
    void CallsOnly() const;
    // Number of runs: a measure of how much deciding the replay does besides calling.
    int RunCount() const { return int(runs.size()); }

  private:
    // A run of one single call (kind = its GlOp), or of many calls of one repeated shape.
    struct Run
    {
        uint32_t kind;
        uint32_t count; // repetitions of the shape; 1 for a single call
        uint32_t first; // index of its first value: in floats for shapes, in words otherwise
    };

    // Appends the call at w, whose arguments end before end; returns the words it took, 0 when it
    // does not fit.
    size_t AppendCall(const uint32_t* w, const uint32_t* end);
    // Appends the shape of the given kind at w when the array holds one there; returns the words
    // it took, 0 when it does not match.
    size_t AppendShape(uint32_t kind, const uint32_t* w, const uint32_t* end);

    std::vector<Run> runs;
    std::vector<uint32_t> words; // arguments of single calls, as recorded
    std::vector<float> floats;   // arguments of the shapes' calls, packed without opcodes
    HDC swapDc;
};
