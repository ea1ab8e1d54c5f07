// GlRecording.cpp: the engine's OpenGL calls and its buffer swap wrapped at link time (--wrap):
// kept in the active recording, then forwarded to the real functions unless OpenGL is stubbed.
#include "bench/frame/GlRecording.h"

#include <cstring>
#include <type_traits>

#include "bench/frame/GlWrappers.h"
#include "bench/frame/StepClock.h"
#include "platform/gl.h"

// Each engine call lands in a __wrap_ function that does two independent things: it appends an
// opcode and its arguments to the active recording, if there is one, and it forwards to the
// __real_ function unless OpenGL is stubbed. The two file-level variables, active and stubbed, are
// the state the wrappers share; Start and Stop set the first, StubGl the second. The Put helpers
// write the word array, and kArgumentWords describes its layout to whoever decodes it, so a
// wrapper and its table entry must change together. The swap wrapper also adds its time to the
// running step clock.
extern "C"
{
    // With --wrap, the linker sends undefined references to a wrapped name X to __wrap_X, and
    // references to __real_X to the original X. Calling the plain name from a wrapper here would
    // lead back into the wrapper.
    void __real_glAlphaFunc(GLenum func, GLclampf ref);
    void __real_glBegin(GLenum mode);
    void __real_glBindTexture(GLenum target, GLuint texture);
    void __real_glBlendFunc(GLenum source, GLenum destination);
    void __real_glClear(GLbitfield mask);
    void __real_glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a);
    void __real_glColor3f(GLfloat r, GLfloat g, GLfloat b);
    void __real_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
    void __real_glDisable(GLenum cap);
    void __real_glEnable(GLenum cap);
    void __real_glEnd();
    void __real_glFogf(GLenum name, GLfloat value);
    void __real_glFogfv(GLenum name, const GLfloat* values);
    void __real_glFogi(GLenum name, GLint value);
    void __real_glHint(GLenum target, GLenum mode);
    void __real_glLoadIdentity();
    void __real_glMatrixMode(GLenum mode);
    void __real_glNormal3f(GLfloat x, GLfloat y, GLfloat z);
    void __real_glPopMatrix();
    void __real_glPushMatrix();
    void __real_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
    void __real_glScalef(GLfloat x, GLfloat y, GLfloat z);
    void __real_glTexCoord2f(GLfloat s, GLfloat t);
    void __real_glTexEnvi(GLenum target, GLenum name, GLint value);
    void __real_glTexParameteri(GLenum target, GLenum name, GLint value);
    void __real_glTranslatef(GLfloat x, GLfloat y, GLfloat z);
    void __real_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
    void __real_glVertex3fv(const GLfloat* v);
    void __real_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
    // The swap by its C++ linker name, which must stay that of its declaration.
    BOOL __real__Z11SwapBuffersP5HDC__(HDC dc);
    void __real_gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX,
                          GLdouble centerY, GLdouble centerZ, GLdouble upX, GLdouble upY,
                          GLdouble upZ);
}

// The swap is the one C++ function wrapped here, by its linker name: a change of its parameters or
// result fails to compile, and a name left unchanged after one fails to link.
static_assert(std::is_same<decltype(&SwapBuffers), BOOL (*)(HDC)>::value,
              "wrapped as _Z11SwapBuffersP5HDC__: change the wrapper with the function");

// The recording the wrappers append to; null while nothing is recorded.
static CGlRecording* active = nullptr;
// While true the wrappers return without calling the library.
static bool stubbed = false;

// Argument words per opcode, in the order of GlOp (doubles take two words, the fog vector four).
static const int kArgumentWords[] = {2, 1, 2, 2, 1, 4, 3, 4, 1, 1, 0, 2, 5, 2,  2, 0,
                                     1, 3, 0, 0, 4, 3, 2, 3, 3, 3, 3, 3, 4, 18, 0};
// This catches a missing or extra entry, but not two entries in the wrong order: a new opcode
// needs its count at the same position as in GlOp.
static_assert(sizeof kArgumentWords / sizeof kArgumentWords[0] == kGlOpCount,
              "one entry an opcode");

// Opens one call in the array. There must be an active recording, which is why each wrapper tests
// active first, and exactly kArgumentWords[op] words must follow, or a decoder would take an
// argument for the next opcode.
static void PutOp(GlOp op)
{
    active->words.push_back(op);
    ++active->calls;
}

static void PutU(uint32_t value)
{
    active->words.push_back(value);
}

// Keeps the exact bits rather than converting the number: 1.0f is stored as 0x3F800000, where a
// cast would store 1 and lose fractions. It also makes SameCalls a comparison of bits, so 0.0f and
// -0.0f count as different.
static void PutF(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    active->words.push_back(bits);
}

// Splits the double into two words in memory order, so a reader must copy both back together. On a
// little-endian machine 1.0 becomes 0x00000000 and then 0x3FF00000.
static void PutD(double value)
{
    uint32_t bits[2];
    std::memcpy(bits, &value, sizeof bits);
    active->words.push_back(bits[0]);
    active->words.push_back(bits[1]);
}

// 4u << 20 is 4,194,304 words, or 16 MiB. A longer recording still works, but the vector then
// reallocates in the middle of the frame.
CGlRecording::CGlRecording() : calls(0), vertices(0), swapDc(NULL)
{
    words.reserve(4u << 20);
}

void CGlRecording::Start()
{
    // Clearing a vector keeps its capacity, so a recording can be started again and again without
    // a new allocation.
    words.clear();
    calls = 0;
    vertices = 0;
    swapDc = NULL;
    // Takes over from any recording that was active before. The wrappers hold this plain pointer
    // until Stop or another Start, so the object must stay alive and in place until then.
    active = this;
}

// Ends whichever recording is active, even when called on another one. The recorded words and
// counts stay readable until the next Start.
void CGlRecording::Stop()
{
    active = nullptr;
}

// The two counters need no comparison since they follow from the opcodes. The device context does,
// because the swap's opcode carries no argument words.
bool CGlRecording::SameCalls(const CGlRecording& other) const
{
    return words == other.words && swapDc == other.swapDc;
}

// Applies to all wrappers from the next call on and is independent of recording: neither Start nor
// Stop resets it.
void CGlRecording::StubGl(bool on)
{
    stubbed = on;
}

// The opcode comes from the array, so it is checked before it indexes the table. A result of 0 is
// also right for calls without arguments such as kEnd, so it does not by itself mean a bad opcode.
// For kLookAt the result is 18, which puts the next opcode 19 words further on.
int CGlRecording::ArgumentWords(uint32_t op)
{
    return op < kGlOpCount ? kArgumentWords[op] : 0;
}

extern "C"
{
    // The pattern of the wrappers below: the comma operator runs the Put calls from left to right,
    // so the opcode comes first and the arguments follow in parameter order, all as one statement
    // under the if. This call takes three words.
    void __wrap_glAlphaFunc(GLenum func, GLclampf ref)
    {
        if (active)
            PutOp(kAlphaFunc), PutU(func), PutF(ref);
        if (!stubbed)
            __real_glAlphaFunc(func, ref);
    }
    void __wrap_glBegin(GLenum mode)
    {
        if (active)
            PutOp(kBegin), PutU(mode);
        if (!stubbed)
            __real_glBegin(mode);
    }
    void __wrap_glBindTexture(GLenum target, GLuint texture)
    {
        if (active)
            PutOp(kBindTexture), PutU(target), PutU(texture);
        if (!stubbed)
            __real_glBindTexture(target, texture);
    }
    void __wrap_glBlendFunc(GLenum source, GLenum destination)
    {
        if (active)
            PutOp(kBlendFunc), PutU(source), PutU(destination);
        if (!stubbed)
            __real_glBlendFunc(source, destination);
    }
    void __wrap_glClear(GLbitfield mask)
    {
        if (active)
            PutOp(kClear), PutU(mask);
        if (!stubbed)
            __real_glClear(mask);
    }
    void __wrap_glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
    {
        if (active)
            PutOp(kClearColor), PutF(r), PutF(g), PutF(b), PutF(a);
        if (!stubbed)
            __real_glClearColor(r, g, b, a);
    }
    // Has an opcode of its own instead of being stored as glColor4f with alpha 1, so that a replay
    // can make the same call the engine made.
    void __wrap_glColor3f(GLfloat r, GLfloat g, GLfloat b)
    {
        if (active)
            PutOp(kColor3f), PutF(r), PutF(g), PutF(b);
        if (!stubbed)
            __real_glColor3f(r, g, b);
    }
    void __wrap_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
    {
        if (active)
            PutOp(kColor4f), PutF(r), PutF(g), PutF(b), PutF(a);
        if (!stubbed)
            __real_glColor4f(r, g, b, a);
    }
    void __wrap_glDisable(GLenum cap)
    {
        if (active)
            PutOp(kDisable), PutU(cap);
        if (!stubbed)
            __real_glDisable(cap);
    }
    void __wrap_glEnable(GLenum cap)
    {
        if (active)
            PutOp(kEnable), PutU(cap);
        if (!stubbed)
            __real_glEnable(cap);
    }
    void __wrap_glEnd()
    {
        if (active)
            PutOp(kEnd);
        if (!stubbed)
            __real_glEnd();
    }
    void __wrap_glFogf(GLenum name, GLfloat value)
    {
        if (active)
            PutOp(kFogf), PutU(name), PutF(value);
        if (!stubbed)
            __real_glFogf(name, value);
    }
    // The values are copied, not the pointer, so the recording stays valid when the caller's array
    // changes. Four floats must be readable at values while recording; with the opcode and the
    // name the call takes six words.
    void __wrap_glFogfv(GLenum name, const GLfloat* values)
    {
        // Every vector the engine sets (the fog colour) has four components.
        if (active)
            PutOp(kFogfv), PutU(name), PutF(values[0]), PutF(values[1]), PutF(values[2]),
                PutF(values[3]);
        if (!stubbed)
            __real_glFogfv(name, values);
    }
    // The signed value is stored modulo 2^32, so -1 becomes 0xFFFFFFFF and a reader gets it back
    // by converting to GLint.
    void __wrap_glFogi(GLenum name, GLint value)
    {
        if (active)
            PutOp(kFogi), PutU(name), PutU(uint32_t(value));
        if (!stubbed)
            __real_glFogi(name, value);
    }
    void __wrap_glHint(GLenum target, GLenum mode)
    {
        if (active)
            PutOp(kHint), PutU(target), PutU(mode);
        if (!stubbed)
            __real_glHint(target, mode);
    }
    void __wrap_glLoadIdentity()
    {
        if (active)
            PutOp(kLoadIdentity);
        if (!stubbed)
            __real_glLoadIdentity();
    }
    void __wrap_glMatrixMode(GLenum mode)
    {
        if (active)
            PutOp(kMatrixMode), PutU(mode);
        if (!stubbed)
            __real_glMatrixMode(mode);
    }
    void __wrap_glNormal3f(GLfloat x, GLfloat y, GLfloat z)
    {
        if (active)
            PutOp(kNormal3f), PutF(x), PutF(y), PutF(z);
        if (!stubbed)
            __real_glNormal3f(x, y, z);
    }
    void __wrap_glPopMatrix()
    {
        if (active)
            PutOp(kPopMatrix);
        if (!stubbed)
            __real_glPopMatrix();
    }
    void __wrap_glPushMatrix()
    {
        if (active)
            PutOp(kPushMatrix);
        if (!stubbed)
            __real_glPushMatrix();
    }
    void __wrap_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
    {
        if (active)
            PutOp(kRotatef), PutF(angle), PutF(x), PutF(y), PutF(z);
        if (!stubbed)
            __real_glRotatef(angle, x, y, z);
    }
    void __wrap_glScalef(GLfloat x, GLfloat y, GLfloat z)
    {
        if (active)
            PutOp(kScalef), PutF(x), PutF(y), PutF(z);
        if (!stubbed)
            __real_glScalef(x, y, z);
    }
    void __wrap_glTexCoord2f(GLfloat s, GLfloat t)
    {
        if (active)
            PutOp(kTexCoord2f), PutF(s), PutF(t);
        if (!stubbed)
            __real_glTexCoord2f(s, t);
    }
    void __wrap_glTexEnvi(GLenum target, GLenum name, GLint value)
    {
        if (active)
            PutOp(kTexEnvi), PutU(target), PutU(name), PutU(uint32_t(value));
        if (!stubbed)
            __real_glTexEnvi(target, name, value);
    }
    void __wrap_glTexParameteri(GLenum target, GLenum name, GLint value)
    {
        if (active)
            PutOp(kTexParameteri), PutU(target), PutU(name), PutU(uint32_t(value));
        if (!stubbed)
            __real_glTexParameteri(target, name, value);
    }
    void __wrap_glTranslatef(GLfloat x, GLfloat y, GLfloat z)
    {
        if (active)
            PutOp(kTranslatef), PutF(x), PutF(y), PutF(z);
        if (!stubbed)
            __real_glTranslatef(x, y, z);
    }
    void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z)
    {
        // The vertex count rises along with the call count, so a vertex adds one to both.
        if (active)
            PutOp(kVertex3f), PutF(x), PutF(y), PutF(z), ++active->vertices;
        if (!stubbed)
            __real_glVertex3f(x, y, z);
    }
    // The argument words equal those of glVertex3f, but the opcode differs, so SameCalls tells the
    // two forms apart.
    void __wrap_glVertex3fv(const GLfloat* v)
    {
        // Replayed as glVertex3fv on the copy in the array: the same entry point the engine used.
        if (active)
            PutOp(kVertex3fv), PutF(v[0]), PutF(v[1]), PutF(v[2]), ++active->vertices;
        if (!stubbed)
            __real_glVertex3fv(v);
    }
    void __wrap_glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
    {
        if (active)
            PutOp(kViewport), PutU(uint32_t(x)), PutU(uint32_t(y)), PutU(uint32_t(width)),
                PutU(uint32_t(height));
        if (!stubbed)
            __real_glViewport(x, y, width, height);
    }
    void __wrap_gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX,
                          GLdouble centerY, GLdouble centerZ, GLdouble upX, GLdouble upY,
                          GLdouble upZ)
    {
        if (active)
        {
            // Nine doubles at two words each give the 18 words listed in the table. The order of
            // eye, center and up must match the parameters.
            PutOp(kLookAt);
            PutD(eyeX), PutD(eyeY), PutD(eyeZ), PutD(centerX), PutD(centerY), PutD(centerZ);
            PutD(upX), PutD(upY), PutD(upZ);
        }
        if (!stubbed)
            __real_gluLookAt(eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ);
    }
    BOOL __wrap__Z11SwapBuffersP5HDC__(HDC dc)
    {
        // Stands first so that its destructor, which runs after the return value has been
        // computed, counts both the recording and the real swap. Without a running clock it adds
        // nothing.
        CStepClock::Scope timed(kStepSwap);
        // The handle is kept beside the array rather than in it, in line with the table's 0 for
        // kSwap. If a recording spans several swaps, the last device context remains.
        if (active)
            PutOp(kSwap), active->swapDc = dc;
        // A stubbed swap reports success, so the caller carries on as after a real one.
        return stubbed ? TRUE : __real__Z11SwapBuffersP5HDC__(dc);
    }
}
