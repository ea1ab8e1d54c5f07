// Gdi.cpp: the pixel format, the surface and the GL contexts on the page's WebGL canvas through
// EGL, and the swap that waits for the browser's next frame.
#include <EGL/egl.h>
#include <emscripten.h>

#include <vector>

#include "platform/core/Backend.h"
#include "platform/web/Window.h"

// The canvas offers one format: 8 bits a colour channel, no alpha (an opaque page element), a depth
// buffer. The page makes the canvas's WebGL context with these attributes before the program starts
// (page.js), and EGL asks for the same.
static PIXELFORMATDESCRIPTOR CanvasFormat()
{
    PIXELFORMATDESCRIPTOR format = {};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 24;
    format.cRedBits = 8;
    format.cRedShift = 16;
    format.cGreenBits = 8;
    format.cGreenShift = 8;
    format.cBlueBits = 8;
    format.cDepthBits = 16;
    format.iLayerType = PFD_MAIN_PLANE;
    return format;
}

const std::vector<PIXELFORMATDESCRIPTOR>& BackendOfferedFormats()
{
    static const std::vector<PIXELFORMATDESCRIPTOR> formats = {CanvasFormat()};
    return formats;
}

static EGLDisplay display = EGL_NO_DISPLAY;
static EGLConfig config = nullptr;
static EGLSurface surface = EGL_NO_SURFACE;

// The EGL display, config and window surface of the canvas, made once; false when the page cannot.
static bool MakeSurface()
{
    if (surface != EGL_NO_SURFACE)
        return true;
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return false;
    PIXELFORMATDESCRIPTOR format = CanvasFormat();
    const EGLint wanted[] = {EGL_RED_SIZE,   format.cRedBits,   EGL_GREEN_SIZE, format.cGreenBits,
                             EGL_BLUE_SIZE,  format.cBlueBits,  EGL_ALPHA_SIZE, format.cAlphaBits,
                             EGL_DEPTH_SIZE, format.cDepthBits, EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(display, wanted, &config, 1, &count) || count < 1)
        return false;
    surface = eglCreateWindowSurface(display, config, 0, nullptr);
    return surface != EGL_NO_SURFACE;
}

bool BackendSetPixelFormat(CWindowBase*, const PIXELFORMATDESCRIPTOR&)
{
    return MakeSurface();
}

// Waits for the browser's next animation frame; the page draws what was rendered and runs its
// events meanwhile.
EM_ASYNC_JS(void, BrowserWaitForFrame, (), {
    await new Promise(function(resume) { requestAnimationFrame(function() { resume(); }); });
});

// Adds one frame to the page's figures: the main thread's work from the frame's start to its swap,
// in total and for the last few thousand frames one by one.
EM_JS(void, BrowserCountFrame, (double workMs), {
    var stats = Module.frameStats || (Module.frameStats = {frames : 0, workMs : 0, recent : []});
    stats.frames += 1;
    stats.workMs += workMs;
    if (stats.recent.length >= 4096)
        stats.recent.shift();
    stats.recent.push(workMs);
});

BOOL WINAPI SwapBuffers(HDC dc)
{
    static double frameStart = 0.0;
    CWindow* window = CWindow::FromDc(dc);
    if (!window || !window->pixelFormat || surface == EGL_NO_SURFACE)
        return FALSE;
    eglSwapBuffers(display, surface);
    double now = emscripten_get_now();
    if (frameStart > 0.0)
        BrowserCountFrame(now - frameStart);
    BrowserWaitForFrame();
    frameStart = emscripten_get_now();
    return TRUE;
}

// A WebGL 1 context, which the legacy GL emulation draws OpenGL 1.1 on.
void* BackendCreateGlContext(CWindowBase*)
{
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    return context == EGL_NO_CONTEXT ? nullptr : context;
}

// The page's one canvas is every window's surface.
bool BackendMakeGlCurrent(CWindowBase*, void* context)
{
    if (!context)
    {
        if (display != EGL_NO_DISPLAY)
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        return true;
    }
    return eglMakeCurrent(display, surface, surface, context) != EGL_FALSE;
}

void BackendDeleteGlContext(void* context)
{
    if (eglGetCurrentContext() == context)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
}

void* BackendCurrentGlContext()
{
    EGLContext current = eglGetCurrentContext();
    return current == EGL_NO_CONTEXT ? nullptr : current;
}
