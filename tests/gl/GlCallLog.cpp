// GlCallLog.cpp: glBegin and glEnd wrapped at link time (--wrap), so the tests see each call and GL
// still draws.
#include "tests/gl/GlCallLog.h"

#include "platform/gl.h"

extern "C" void __real_glBegin(GLenum mode);
extern "C" void __real_glEnd();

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
    __real_glBegin(mode);
}

extern "C" void __wrap_glEnd()
{
    ++TheGlCallLog().ends;
    __real_glEnd();
}
