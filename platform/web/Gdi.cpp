// Gdi.cpp: device contexts, the pixel format, palettes, painting and the WGL context on the page's
// WebGL canvas through EGL, and the swap that waits for the browser's next frame.
#include <EGL/egl.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/web/Window.h"

// The canvas offers one format: 8 bits a colour channel, no alpha (an opaque page element), a depth
// buffer.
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
static std::vector<EGLContext> contexts;
static std::vector<HPALETTE> palettes;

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

BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*)
{
    CWindow* window = CWindow::FromDc(dc);
    if (!window || window->pixelFormat != 0 || format != 1 || !MakeSurface())
        return FALSE;
    window->pixelFormat = format;
    return TRUE;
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

// The canvas is true colour, so a palette is only kept to be selected, realised and deleted.
HPALETTE WINAPI CreatePalette(const LOGPALETTE* logical)
{
    if (!logical || logical->palNumEntries == 0)
        return nullptr;
    HPALETTE palette = reinterpret_cast<HPALETTE>(new char(0));
    palettes.push_back(palette);
    return palette;
}

HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
    static HPALETTE selected = nullptr;
    if (!CWindow::FromDc(dc) || !std::count(palettes.begin(), palettes.end(), palette))
        return nullptr;
    HPALETTE previous = selected;
    selected = palette;
    return previous;
}

UINT WINAPI RealizePalette(HDC)
{
    return 0;
}

BOOL WINAPI UnrealizeObject(HGDIOBJ object)
{
    return std::count(palettes.begin(), palettes.end(), reinterpret_cast<HPALETTE>(object)) ? TRUE
                                                                                            : FALSE;
}

BOOL WINAPI DeleteObject(HGDIOBJ object)
{
    auto found = std::find(palettes.begin(), palettes.end(), reinterpret_cast<HPALETTE>(object));
    if (found == palettes.end())
        return FALSE;
    delete reinterpret_cast<char*>(*found);
    palettes.erase(found);
    return TRUE;
}

// A WebGL 1 context, which the legacy GL emulation draws OpenGL 1.1 on.
HGLRC WINAPI wglCreateContext(HDC dc)
{
    CWindow* window = CWindow::FromDc(dc);
    if (!window || !window->pixelFormat)
        return nullptr;
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    contexts.push_back(context);
    return reinterpret_cast<HGLRC>(context);
}

static bool Known(HGLRC handle)
{
    return std::count(contexts.begin(), contexts.end(), reinterpret_cast<EGLContext>(handle)) != 0;
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC handle)
{
    if (!handle)
    {
        if (display != EGL_NO_DISPLAY)
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        return TRUE;
    }
    if (!Known(handle) || !CWindow::FromDc(dc))
        return FALSE;
    return eglMakeCurrent(display, surface, surface, reinterpret_cast<EGLContext>(handle)) ? TRUE
                                                                                           : FALSE;
}

BOOL WINAPI wglDeleteContext(HGLRC handle)
{
    if (!Known(handle))
        return FALSE;
    EGLContext context = reinterpret_cast<EGLContext>(handle);
    if (eglGetCurrentContext() == context)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    contexts.erase(std::find(contexts.begin(), contexts.end(), context));
    return TRUE;
}

HGLRC WINAPI wglGetCurrentContext()
{
    EGLContext current = eglGetCurrentContext();
    return current != EGL_NO_CONTEXT && Known(reinterpret_cast<HGLRC>(current))
               ? reinterpret_cast<HGLRC>(current)
               : nullptr;
}
