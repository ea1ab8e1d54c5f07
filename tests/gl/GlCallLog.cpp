// GlCallLog.cpp: glBegin, glEnd and glVertex3fv wrapped at link time (--wrap), so the tests see
// each call and GL still draws.
#include "tests/gl/GlCallLog.h"

#include "platform/gl.h"

extern "C" void __real_glBegin(GLenum mode);
extern "C" void __real_glEnd();
extern "C" void __real_glVertex3fv(const GLfloat* v);

GlCallLog& TheGlCallLog()
{
    static GlCallLog log;
    return log;
}

void ResetGlCallLog()
{
    TheGlCallLog() = GlCallLog();
}

extern "C" void __wrap_glBegin(GLenum mode)
{
    TheGlCallLog().begins.push_back(mode);
    TheGlCallLog().corners.emplace_back();
    __real_glBegin(mode);
}

extern "C" void __wrap_glEnd()
{
    ++TheGlCallLog().ends;
    __real_glEnd();
}

extern "C" void __wrap_glVertex3fv(const GLfloat* v)
{
    GlCallLog& log = TheGlCallLog();
    if (!log.corners.empty())
        log.corners.back().push_back({v[0], v[1], v[2]});
    __real_glVertex3fv(v);
}
