// GlReplay.cpp: decodes a recorded frame into runs once; the replay then loops over packed
// arguments and calls, deciding once a run instead of once a call. The frame's bulk is two shapes
// (the ground's textured vertices, the models' triangles), so a frame is a few hundred runs.
#include "bench/frame/GlReplay.h"

#include <cstring>

#include "bench/frame/GlRecording.h"
#include "bench/frame/GlWrappers.h"
#include "platform/gl.h"

// The run kinds after the single calls (whose kind is their GlOp).
enum ShapeKind : uint32_t
{
    // Numbered from kGlOpCount so that a shape kind can never equal the opcode of a single call;
    // AppendShape subtracts the first of them to index kShapes, so the order here must match the
    // rows there.
    kTexturedVertexRun = kGlOpCount, // the ground's strips: glTexCoord2f, glVertex3f
    kModelTriangleRun,               // a model's triangle: glNormal3f, then three corners of
                                     // glTexCoord2f, glVertex3fv
};

// A repeated sequence of calls whose arguments are all floats.
struct CallShape
{
    int opCount;
    GlOp ops[7];
    int floatCount;
};

// One repetition packs 2 + 3 = 5 floats in the first row and 3 + 3 * (2 + 3) = 18 in the second;
// the loops below step by these numbers.
static const CallShape kShapes[] = {
    {2, {kTexCoord2f, kVertex3f}, 5},
    {7, {kNormal3f, kTexCoord2f, kVertex3fv, kTexCoord2f, kVertex3fv, kTexCoord2f, kVertex3fv}, 18},
};

// Copies the bits instead of converting the number: the word 0x3F800000 must come back as 1.0, not
// as 1065353216.0.
static float F(const uint32_t* w)
{
    float value;
    std::memcpy(&value, w, sizeof value);
    return value;
}

// Takes two words; the copy also avoids relying on 8-byte alignment, which an array of 32-bit
// words does not promise.
static double D(const uint32_t* w)
{
    double value;
    std::memcpy(&value, w, sizeof value);
    return value;
}

CGlReplay::CGlReplay() : swapDc(NULL) {}

size_t CGlReplay::AppendCall(const uint32_t* w, const uint32_t* end)
{
    uint32_t op = w[0];
    // Must come before ArgumentWords, which gives 0 for an unknown opcode and would let it pass as
    // a call without arguments.
    if (op >= kGlOpCount)
        return 0;
    size_t arguments = size_t(CGlRecording::ArgumentWords(op));
    // The distance to the end counts the opcode too, hence the - 1: a call with 4 arguments needs
    // 5 words, and with only 4 left, 3 < 4 rejects it.
    if (size_t(end - w) - 1 < arguments)
        return 0;
    runs.push_back(Run{op, 1, uint32_t(words.size())});
    words.insert(words.end(), w + 1, w + 1 + arguments);
    return 1 + arguments;
}

// The first loop only checks; nothing is stored until the whole shape has matched, so a failed try
// leaves the lists as they were and the caller can try something else.
size_t CGlReplay::AppendShape(uint32_t kind, const uint32_t* w, const uint32_t* end)
{
    const CallShape& shape = kShapes[kind - kTexturedVertexRun];
    const uint32_t* at = w;
    for (int i = 0; i < shape.opCount; ++i)
    {
        if (at >= end || *at != shape.ops[i])
            return 0;
        at += 1 + CGlRecording::ArgumentWords(shape.ops[i]);
        if (at > end)
            return 0;
    }
    // Lengthening the last run is enough because only shapes add to floats: while the last run is
    // of this kind, its values end where the new ones begin, and first stays right.
    if (!runs.empty() && runs.back().kind == kind)
        ++runs.back().count;
    else
        runs.push_back(Run{kind, 1, uint32_t(floats.size())});
    // Walks the matched calls again and keeps only their arguments, since the run's kind already
    // implies the opcodes.
    for (const uint32_t* p = w; p < at; p += 1 + CGlRecording::ArgumentWords(*p))
        for (int i = 1; i <= CGlRecording::ArgumentWords(*p); ++i)
            floats.push_back(F(p + i));
    return size_t(at - w);
}

bool CGlReplay::Compile(const CGlRecording& recording)
{
    runs.clear();
    words.clear();
    floats.clear();
    swapDc = recording.swapDc;
    const uint32_t* w = recording.words.data();
    const uint32_t* end = w + recording.words.size();
    while (w < end)
    {
        // Shapes are tried before the single call, because AppendCall takes any complete call and
        // would split every shape. A glTexCoord2f with no glVertex3f after it still ends up there.
        size_t used = AppendShape(kTexturedVertexRun, w, end);
        if (!used)
            used = AppendShape(kModelTriangleRun, w, end);
        if (!used)
            used = AppendCall(w, end);
        if (!used)
        {
            // Both replays walk the runs alone, so clearing these is enough to make the replay
            // empty.
            runs.clear();
            return false;
        }
        w += used;
    }
    return true;
}

static void ReplayTexturedVertices(const float* f, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i, f += 5)
    {
        __wrap_glTexCoord2f(f[0], f[1]);
        __wrap_glVertex3f(f[2], f[3], f[4]);
    }
}

// Within the 18 floats the normal is at 0 and the corners start at 3, 8 and 13, each with two
// texture coordinates and then the position, passed as a pointer into the packed array.
static void ReplayModelTriangles(const float* f, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i, f += 18)
    {
        __wrap_glNormal3f(f[0], f[1], f[2]);
        __wrap_glTexCoord2f(f[3], f[4]);
        __wrap_glVertex3fv(f + 5);
        __wrap_glTexCoord2f(f[8], f[9]);
        __wrap_glVertex3fv(f + 10);
        __wrap_glTexCoord2f(f[13], f[14]);
        __wrap_glVertex3fv(f + 15);
    }
}

static const float kZero[3] = {0.0f, 0.0f, 0.0f};

// Must make the same calls in the same order as ReplayTexturedVertices, or the difference between
// the two timings would no longer be the cost of reading the arguments.
static void CallTexturedVertices(uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        __wrap_glTexCoord2f(0.0f, 0.0f);
        __wrap_glVertex3f(0.0f, 0.0f, 0.0f);
    }
}

// The counterpart of ReplayModelTriangles, seven calls a triangle; kZero gives glVertex3fv three
// real floats to read.
static void CallModelTriangles(uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        __wrap_glNormal3f(0.0f, 0.0f, 0.0f);
        __wrap_glTexCoord2f(0.0f, 0.0f);
        __wrap_glVertex3fv(kZero);
        __wrap_glTexCoord2f(0.0f, 0.0f);
        __wrap_glVertex3fv(kZero);
        __wrap_glTexCoord2f(0.0f, 0.0f);
        __wrap_glVertex3fv(kZero);
    }
}

// One call of any recorded kind; w holds its arguments as recorded.
static void ReplayCall(uint32_t op, const uint32_t* w, HDC swapDc)
{
    // AppendCall lets in only opcodes below kGlOpCount with all their arguments present, so the
    // cases index w without checks.
    switch (op)
    {
    case kAlphaFunc:
        return __wrap_glAlphaFunc(w[0], F(w + 1));
    case kBegin:
        return __wrap_glBegin(w[0]);
    case kBindTexture:
        return __wrap_glBindTexture(w[0], w[1]);
    case kBlendFunc:
        return __wrap_glBlendFunc(w[0], w[1]);
    case kClear:
        return __wrap_glClear(w[0]);
    case kClearColor:
        return __wrap_glClearColor(F(w), F(w + 1), F(w + 2), F(w + 3));
    case kColor3f:
        return __wrap_glColor3f(F(w), F(w + 1), F(w + 2));
    case kColor4f:
        return __wrap_glColor4f(F(w), F(w + 1), F(w + 2), F(w + 3));
    case kDisable:
        return __wrap_glDisable(w[0]);
    case kEnable:
        return __wrap_glEnable(w[0]);
    case kEnd:
        return __wrap_glEnd();
    case kFogf:
        return __wrap_glFogf(w[0], F(w + 1));
    case kFogfv:
        return __wrap_glFogfv(w[0], reinterpret_cast<const GLfloat*>(w + 1));
    case kFogi:
        return __wrap_glFogi(w[0], GLint(w[1]));
    case kHint:
        return __wrap_glHint(w[0], w[1]);
    case kLoadIdentity:
        return __wrap_glLoadIdentity();
    case kMatrixMode:
        return __wrap_glMatrixMode(w[0]);
    case kNormal3f:
        return __wrap_glNormal3f(F(w), F(w + 1), F(w + 2));
    case kPopMatrix:
        return __wrap_glPopMatrix();
    case kPushMatrix:
        return __wrap_glPushMatrix();
    case kRotatef:
        return __wrap_glRotatef(F(w), F(w + 1), F(w + 2), F(w + 3));
    case kScalef:
        return __wrap_glScalef(F(w), F(w + 1), F(w + 2));
    case kTexCoord2f:
        return __wrap_glTexCoord2f(F(w), F(w + 1));
    case kTexEnvi:
        return __wrap_glTexEnvi(w[0], w[1], GLint(w[2]));
    case kTexParameteri:
        return __wrap_glTexParameteri(w[0], w[1], GLint(w[2]));
    case kTranslatef:
        return __wrap_glTranslatef(F(w), F(w + 1), F(w + 2));
    case kVertex3f:
        return __wrap_glVertex3f(F(w), F(w + 1), F(w + 2));
    case kVertex3fv:
        return __wrap_glVertex3fv(reinterpret_cast<const GLfloat*>(w));
    case kViewport:
        return __wrap_glViewport(GLint(w[0]), GLint(w[1]), GLsizei(w[2]), GLsizei(w[3]));
    case kLookAt:
        // Nine doubles of two words each, so they start at every second word and the last at w +
        // 16.
        return __wrap_gluLookAt(D(w), D(w + 2), D(w + 4), D(w + 6), D(w + 8), D(w + 10), D(w + 12),
                                D(w + 14), D(w + 16));
    case kSwap:
        // The device context comes from the recording's own field, not from w. The wrapper returns
        // a BOOL, so it cannot be the operand of return here as the void calls above are.
        __wrap__Z11SwapBuffersP5HDC__(swapDc);
        return;
    }
}

// The kind is tested once a run: 1,000 textured vertices in a row cost one decision and 2,000
// calls.
void CGlReplay::Replay() const
{
    for (const Run& run : runs)
    {
        if (run.kind == kTexturedVertexRun)
            ReplayTexturedVertices(floats.data() + run.first, run.count);
        else if (run.kind == kModelTriangleRun)
            ReplayModelTriangles(floats.data() + run.first, run.count);
        else
            ReplayCall(run.kind, words.data() + run.first, swapDc);
    }
}

// Only the shapes lose their recorded arguments; single calls, the swap included, go through
// ReplayCall exactly as in Replay.
void CGlReplay::CallsOnly() const
{
    for (const Run& run : runs)
    {
        if (run.kind == kTexturedVertexRun)
            CallTexturedVertices(run.count);
        else if (run.kind == kModelTriangleRun)
            CallModelTriangles(run.count);
        else
            ReplayCall(run.kind, words.data() + run.first, swapDc);
    }
}
