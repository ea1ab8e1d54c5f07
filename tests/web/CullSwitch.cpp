// CullSwitch.cpp: linked into the web tests' build only: lets a test turn the GL emulation's cull
// to the view off and on again, to hold the picture without it against the picture with it.
#include <emscripten.h>

#include "platform/web/gl/WebGl.h"

extern "C" EMSCRIPTEN_KEEPALIVE void WebTestCullToView(int on)
{
    WebGlCullToView(on != 0);
}
