// GlRecording.cpp: the engine's OpenGL calls wrapped at link time (--wrap), kept in the active
// recording and always forwarded; the replay calls the real functions from the flat array.
#include "bench/frame/GlRecording.h"

#include <cstring>

#include "platform/gl.h"

extern "C"
{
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
    // The swap by its C++ name: the frame benchmark also wraps it, to time the engine's swap step.
    BOOL __real__Z11SwapBuffersP5HDC__(HDC dc);
    void __real_gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX,
                          GLdouble centerY, GLdouble centerZ, GLdouble upX, GLdouble upY,
                          GLdouble upZ);
}

// One opcode per recorded function; the fog vector is kept as four floats, vertices by value.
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
    kSwap
};

// The recording the wrappers append to; null while nothing is recorded.
static CGlRecording* active = nullptr;

static void PutOp(GlOp op)
{
    active->words.push_back(op);
    ++active->calls;
}

static void PutU(uint32_t value)
{
    active->words.push_back(value);
}

static void PutF(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    active->words.push_back(bits);
}

static void PutD(double value)
{
    uint32_t bits[2];
    std::memcpy(bits, &value, sizeof bits);
    active->words.push_back(bits[0]);
    active->words.push_back(bits[1]);
}

CGlRecording::CGlRecording() : calls(0), vertices(0), swapDc(NULL)
{
    words.reserve(4u << 20);
}

void CGlRecording::Start()
{
    words.clear();
    calls = 0;
    vertices = 0;
    active = this;
}

void CGlRecording::Stop()
{
    active = nullptr;
}

void CGlRecording::AppendSwap(HDC dc)
{
    swapDc = dc;
    words.push_back(kSwap);
    ++calls;
}

extern "C"
{
    void __wrap_glAlphaFunc(GLenum func, GLclampf ref)
    {
        if (active)
            PutOp(kAlphaFunc), PutU(func), PutF(ref);
        __real_glAlphaFunc(func, ref);
    }
    void __wrap_glBegin(GLenum mode)
    {
        if (active)
            PutOp(kBegin), PutU(mode);
        __real_glBegin(mode);
    }
    void __wrap_glBindTexture(GLenum target, GLuint texture)
    {
        if (active)
            PutOp(kBindTexture), PutU(target), PutU(texture);
        __real_glBindTexture(target, texture);
    }
    void __wrap_glBlendFunc(GLenum source, GLenum destination)
    {
        if (active)
            PutOp(kBlendFunc), PutU(source), PutU(destination);
        __real_glBlendFunc(source, destination);
    }
    void __wrap_glClear(GLbitfield mask)
    {
        if (active)
            PutOp(kClear), PutU(mask);
        __real_glClear(mask);
    }
    void __wrap_glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
    {
        if (active)
            PutOp(kClearColor), PutF(r), PutF(g), PutF(b), PutF(a);
        __real_glClearColor(r, g, b, a);
    }
    void __wrap_glColor3f(GLfloat r, GLfloat g, GLfloat b)
    {
        if (active)
            PutOp(kColor3f), PutF(r), PutF(g), PutF(b);
        __real_glColor3f(r, g, b);
    }
    void __wrap_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
    {
        if (active)
            PutOp(kColor4f), PutF(r), PutF(g), PutF(b), PutF(a);
        __real_glColor4f(r, g, b, a);
    }
    void __wrap_glDisable(GLenum cap)
    {
        if (active)
            PutOp(kDisable), PutU(cap);
        __real_glDisable(cap);
    }
    void __wrap_glEnable(GLenum cap)
    {
        if (active)
            PutOp(kEnable), PutU(cap);
        __real_glEnable(cap);
    }
    void __wrap_glEnd()
    {
        if (active)
            PutOp(kEnd);
        __real_glEnd();
    }
    void __wrap_glFogf(GLenum name, GLfloat value)
    {
        if (active)
            PutOp(kFogf), PutU(name), PutF(value);
        __real_glFogf(name, value);
    }
    void __wrap_glFogfv(GLenum name, const GLfloat* values)
    {
        // Every vector the engine sets (the fog colour) has four components.
        if (active)
            PutOp(kFogfv), PutU(name), PutF(values[0]), PutF(values[1]), PutF(values[2]),
                PutF(values[3]);
        __real_glFogfv(name, values);
    }
    void __wrap_glFogi(GLenum name, GLint value)
    {
        if (active)
            PutOp(kFogi), PutU(name), PutU(uint32_t(value));
        __real_glFogi(name, value);
    }
    void __wrap_glHint(GLenum target, GLenum mode)
    {
        if (active)
            PutOp(kHint), PutU(target), PutU(mode);
        __real_glHint(target, mode);
    }
    void __wrap_glLoadIdentity()
    {
        if (active)
            PutOp(kLoadIdentity);
        __real_glLoadIdentity();
    }
    void __wrap_glMatrixMode(GLenum mode)
    {
        if (active)
            PutOp(kMatrixMode), PutU(mode);
        __real_glMatrixMode(mode);
    }
    void __wrap_glNormal3f(GLfloat x, GLfloat y, GLfloat z)
    {
        if (active)
            PutOp(kNormal3f), PutF(x), PutF(y), PutF(z);
        __real_glNormal3f(x, y, z);
    }
    void __wrap_glPopMatrix()
    {
        if (active)
            PutOp(kPopMatrix);
        __real_glPopMatrix();
    }
    void __wrap_glPushMatrix()
    {
        if (active)
            PutOp(kPushMatrix);
        __real_glPushMatrix();
    }
    void __wrap_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
    {
        if (active)
            PutOp(kRotatef), PutF(angle), PutF(x), PutF(y), PutF(z);
        __real_glRotatef(angle, x, y, z);
    }
    void __wrap_glScalef(GLfloat x, GLfloat y, GLfloat z)
    {
        if (active)
            PutOp(kScalef), PutF(x), PutF(y), PutF(z);
        __real_glScalef(x, y, z);
    }
    void __wrap_glTexCoord2f(GLfloat s, GLfloat t)
    {
        if (active)
            PutOp(kTexCoord2f), PutF(s), PutF(t);
        __real_glTexCoord2f(s, t);
    }
    void __wrap_glTexEnvi(GLenum target, GLenum name, GLint value)
    {
        if (active)
            PutOp(kTexEnvi), PutU(target), PutU(name), PutU(uint32_t(value));
        __real_glTexEnvi(target, name, value);
    }
    void __wrap_glTexParameteri(GLenum target, GLenum name, GLint value)
    {
        if (active)
            PutOp(kTexParameteri), PutU(target), PutU(name), PutU(uint32_t(value));
        __real_glTexParameteri(target, name, value);
    }
    void __wrap_glTranslatef(GLfloat x, GLfloat y, GLfloat z)
    {
        if (active)
            PutOp(kTranslatef), PutF(x), PutF(y), PutF(z);
        __real_glTranslatef(x, y, z);
    }
    void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z)
    {
        if (active)
            PutOp(kVertex3f), PutF(x), PutF(y), PutF(z), ++active->vertices;
        __real_glVertex3f(x, y, z);
    }
    void __wrap_glVertex3fv(const GLfloat* v)
    {
        // Replayed as glVertex3fv on the copy in the array: the same entry point the engine used.
        if (active)
            PutOp(kVertex3fv), PutF(v[0]), PutF(v[1]), PutF(v[2]), ++active->vertices;
        __real_glVertex3fv(v);
    }
    void __wrap_glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
    {
        if (active)
            PutOp(kViewport), PutU(uint32_t(x)), PutU(uint32_t(y)), PutU(uint32_t(width)),
                PutU(uint32_t(height));
        __real_glViewport(x, y, width, height);
    }
    void __wrap_gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX,
                          GLdouble centerY, GLdouble centerZ, GLdouble upX, GLdouble upY,
                          GLdouble upZ)
    {
        if (active)
        {
            PutOp(kLookAt);
            PutD(eyeX), PutD(eyeY), PutD(eyeZ), PutD(centerX), PutD(centerY), PutD(centerZ);
            PutD(upX), PutD(upY), PutD(upZ);
        }
        __real_gluLookAt(eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ);
    }
}

static float F(const uint32_t* w)
{
    float value;
    std::memcpy(&value, w, sizeof value);
    return value;
}

static double D(const uint32_t* w)
{
    double value;
    std::memcpy(&value, w, sizeof value);
    return value;
}

void CGlRecording::Replay() const
{
    const uint32_t* w = words.data();
    const uint32_t* end = w + words.size();
    while (w < end)
    {
        switch (*w++)
        {
        case kAlphaFunc:
            __real_glAlphaFunc(w[0], F(w + 1));
            w += 2;
            break;
        case kBegin:
            __real_glBegin(w[0]);
            w += 1;
            break;
        case kBindTexture:
            __real_glBindTexture(w[0], w[1]);
            w += 2;
            break;
        case kBlendFunc:
            __real_glBlendFunc(w[0], w[1]);
            w += 2;
            break;
        case kClear:
            __real_glClear(w[0]);
            w += 1;
            break;
        case kClearColor:
            __real_glClearColor(F(w), F(w + 1), F(w + 2), F(w + 3));
            w += 4;
            break;
        case kColor3f:
            __real_glColor3f(F(w), F(w + 1), F(w + 2));
            w += 3;
            break;
        case kColor4f:
            __real_glColor4f(F(w), F(w + 1), F(w + 2), F(w + 3));
            w += 4;
            break;
        case kDisable:
            __real_glDisable(w[0]);
            w += 1;
            break;
        case kEnable:
            __real_glEnable(w[0]);
            w += 1;
            break;
        case kEnd:
            __real_glEnd();
            break;
        case kFogf:
            __real_glFogf(w[0], F(w + 1));
            w += 2;
            break;
        case kFogfv:
            __real_glFogfv(w[0], reinterpret_cast<const GLfloat*>(w + 1));
            w += 5;
            break;
        case kFogi:
            __real_glFogi(w[0], GLint(w[1]));
            w += 2;
            break;
        case kHint:
            __real_glHint(w[0], w[1]);
            w += 2;
            break;
        case kLoadIdentity:
            __real_glLoadIdentity();
            break;
        case kMatrixMode:
            __real_glMatrixMode(w[0]);
            w += 1;
            break;
        case kNormal3f:
            __real_glNormal3f(F(w), F(w + 1), F(w + 2));
            w += 3;
            break;
        case kPopMatrix:
            __real_glPopMatrix();
            break;
        case kPushMatrix:
            __real_glPushMatrix();
            break;
        case kRotatef:
            __real_glRotatef(F(w), F(w + 1), F(w + 2), F(w + 3));
            w += 4;
            break;
        case kScalef:
            __real_glScalef(F(w), F(w + 1), F(w + 2));
            w += 3;
            break;
        case kTexCoord2f:
            __real_glTexCoord2f(F(w), F(w + 1));
            w += 2;
            break;
        case kTexEnvi:
            __real_glTexEnvi(w[0], w[1], GLint(w[2]));
            w += 3;
            break;
        case kTexParameteri:
            __real_glTexParameteri(w[0], w[1], GLint(w[2]));
            w += 3;
            break;
        case kTranslatef:
            __real_glTranslatef(F(w), F(w + 1), F(w + 2));
            w += 3;
            break;
        case kVertex3f:
            __real_glVertex3f(F(w), F(w + 1), F(w + 2));
            w += 3;
            break;
        case kVertex3fv:
            __real_glVertex3fv(reinterpret_cast<const GLfloat*>(w));
            w += 3;
            break;
        case kViewport:
            __real_glViewport(GLint(w[0]), GLint(w[1]), GLsizei(w[2]), GLsizei(w[3]));
            w += 4;
            break;
        case kLookAt:
            __real_gluLookAt(D(w), D(w + 2), D(w + 4), D(w + 6), D(w + 8), D(w + 10), D(w + 12),
                             D(w + 14), D(w + 16));
            w += 18;
            break;
        case kSwap:
            __real__Z11SwapBuffersP5HDC__(swapDc);
            break;
        default:
            return; // an unknown word: the array is damaged, stop rather than misread it
        }
    }
}
