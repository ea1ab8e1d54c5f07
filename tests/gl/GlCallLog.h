// GlCallLog.h: counts the glBegin/glEnd calls that the engine makes, and keeps the corners given
// with glVertex3fv in each primitive, on top of the real OpenGL.
#pragma once

#include <array>
#include <vector>

// The primitive mode of every glBegin since the last reset, the number of glEnd calls, and the
// corners each of those primitives got through glVertex3fv (as the browser build's cut hands its
// corners on).
struct GlCallLog
{
    std::vector<unsigned int> begins;
    int ends = 0;
    std::vector<std::vector<std::array<float, 3>>> corners; // one list per glBegin
};

// The log filled by the linker-wrapped glBegin and glEnd of the gl_tests program.
GlCallLog& TheGlCallLog();
void ResetGlCallLog();
