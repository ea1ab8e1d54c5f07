// HeadlessContext.cpp: a surfaceless EGL display, an RGB pbuffer with a depth buffer, a desktop GL
// context.
#include "tools/headless/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

// Sets up EGL in the order it requires: display, initialization, API, config, then surface and
// context, which are finally made current on the calling thread. Each step needs the ones before
// it, so the first failure ends the call with false.
bool MakeHeadlessContext(int width, int height)
{
    // An extension's entry point, so it is looked up at run time.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return false;
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // The API is bound before the context is created because EGL otherwise defaults to OpenGL ES.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) ||
        !eglBindAPI(EGL_OPENGL_API))
        return false;
    // Sizes are minimums: a config with 24 depth bits also satisfies the 16 asked for.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       16,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT,
                                       EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    // The call succeeds even when nothing matches, so the count is tested too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1)
        return false;
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT)
        return false;
    // One surface serves for drawing and reading, so glReadPixels sees what was drawn.
    return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
}
