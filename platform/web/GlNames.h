// GlNames.h: the OpenGL 1.1 and GLU names as every source of the browser build sees them: the
// emulation's own, with the calls it lacks or gets wrong taken by the backend's versions
// (gl/WebGl.h). The build includes this before anything else (web/CMakeLists.txt), so the system's
// own headers name no backend.
#pragma once

// GLU first: its declarations must keep their own names, which WebGl.h then maps.
#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/web/gl/WebGl.h"
