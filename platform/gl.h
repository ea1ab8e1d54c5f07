// gl.h: OpenGL 1.1 and GLU, as the system draws with them.
#pragma once

#ifdef _WIN32
#include <windows.h> // the Windows GL headers need its calling conventions
#endif
#include <GL/gl.h>
#include <GL/glu.h>
