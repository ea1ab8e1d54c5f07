// HeadlessContext.h: an OpenGL context on Mesa with no display at all, for the GL tests, benchmarks
// and viewer.
#pragma once

// Makes a surfaceless EGL context with a width x height pbuffer current on this thread;
// false when the machine offers none. The context lives until the process ends.
bool MakeHeadlessContext(int width, int height);
