// GlRecording.h: a flat array of recorded OpenGL calls (opcode, then arguments) and its replay.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32.h"

class CGlRecording
{
  public:
    // Empty; room for a large frame is reserved so that recording does not reallocate as it goes.
    CGlRecording();

    // Routes every wrapped GL call made from now on into this recording (after clearing it);
    // calls still reach OpenGL. Only one recording is active at a time.
    void Start();
    // Ends recording; the calls made after this are not kept.
    void Stop();
    // Appends a buffer swap of the given device context (the recorder keeps GL calls only; the swap
    // is added here).
    void AppendSwap(HDC dc);
    // Sends every recorded call to OpenGL in order, straight to the real functions (the swap too),
    // with no engine logic.
    void Replay() const;
    // Number of recorded calls, and of calls of the vertex kind (glVertex3f and glVertex3fv).
    int CallCount() const { return calls; }
    int VertexCount() const { return vertices; }

    // Written by the wrappers in GlRecording.cpp while this recording is the active one.
    std::vector<uint32_t> words; // opcode, then its arguments as 32-bit words (doubles take two)
    int calls;
    int vertices;
    HDC swapDc; // the device context a recorded swap goes to
};
