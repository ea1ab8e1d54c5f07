// GlCallLog.h: counts the glBegin/glEnd calls that the engine makes, on top of the real OpenGL.
#pragma once

#include <vector>

// The primitive mode of every glBegin since the last reset, and the number of glEnd calls.
struct GlCallLog
{
    std::vector<unsigned int> begins;
    int ends = 0;
};

// The log filled by the linker-wrapped glBegin and glEnd of the gl_tests program.
GlCallLog& TheGlCallLog();
void ResetGlCallLog();
