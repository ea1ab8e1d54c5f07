// GlRecording.h: the engine's OpenGL calls of one frame, swap included, kept as a flat array of
// opcodes and arguments by the link-time wrappers; the wrappers can also stub OpenGL out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32.h"

// One opcode per wrapped function, in the array before its arguments.
enum GlOp : uint32_t
{
    kAlphaFunc,
    kBegin,
    kBindTexture,
    kBlendFunc,
    kClear,
    kClearColor,
    kColor3f,
    kColor4f,
    kDisable,
    kEnable,
    kEnd,
    kFogf,
    kFogfv,
    kFogi,
    kHint,
    kLoadIdentity,
    kMatrixMode,
    kNormal3f,
    kPopMatrix,
    kPushMatrix,
    kRotatef,
    kScalef,
    kTexCoord2f,
    kTexEnvi,
    kTexParameteri,
    kTranslatef,
    kVertex3f,
    kVertex3fv,
    kViewport,
    kLookAt,
    kSwap,
    kGlOpCount
};

class CGlRecording
{
  public:
    // Empty; room for a large frame is reserved so that recording does not reallocate as it goes.
    CGlRecording();

    // Routes every wrapped call made from now on into this recording (after clearing it); the
    // calls still go on to OpenGL unless it is stubbed. Only one recording is active at a time.
    void Start();
    // Ends recording; the calls made after this are not kept.
    void Stop();
    // Number of recorded calls, and of calls of the vertex kind (glVertex3f and glVertex3fv).
    int CallCount() const { return calls; }
    int VertexCount() const { return vertices; }
    // True when both hold the same calls with the same arguments, to the same device context.
    bool SameCalls(const CGlRecording& other) const;

    // While stubbed, every wrapped call (OpenGL, GLU and the buffer swap) returns at once without
    // reaching the library: what is left of a frame is the caller's own work. Recording still
    // works.
    static void StubGl(bool stubbed);
    // Words of arguments that follow the opcode in the array; 0 for an opcode out of range.
    static int ArgumentWords(uint32_t op);

    // Written by the wrappers in GlRecording.cpp while this recording is the active one.
    std::vector<uint32_t> words; // opcode, then its arguments as 32-bit words (doubles take two)
    int calls;
    int vertices;
    HDC swapDc; // the device context of the recorded swap
};
