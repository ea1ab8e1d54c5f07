// gl.h: OpenGL 1.1 and GLU, as the system draws with them.
#pragma once

#ifdef _WIN32
#include <windows.h> // the Windows GL headers need its calling conventions
#endif
#include <GL/gl.h>
#include <GL/glu.h>
#ifdef __EMSCRIPTEN__
#include "platform/web/gl/WebGl.h" // the browser's GL emulation needs a few calls of its own
#endif
