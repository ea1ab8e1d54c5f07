// Gdi.cpp: the offered pixel formats, the surfaces, the swap and the GL contexts on SDL's OpenGL.
#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/linux/Sdl.h"
#include "platform/linux/Window.h"

// Builds a list of pixel formats from the desktop's colour masks, gives a window an OpenGL surface
// in a chosen format, and creates, switches and swaps GL contexts on it. The order matters:
// BackendSetPixelFormat makes the window's SDL surface with GL before a context can be created,
// made current or swapped there, and those calls fail on a window without one. The format list is
// built once and kept here for later calls. SDL itself tracks which context is current.
static std::vector<PIXELFORMATDESCRIPTOR> offeredFormats;

// Adds up the low bit while shifting right until nothing is left, so 0xFF0000 gives 8 and an empty
// mask gives 0.
static int CountBits(Uint32 mask)
{
    int count = 0;
    for (; mask; mask >>= 1)
        count += mask & 1;
    return count;
}

static int LowestBit(Uint32 mask)
{
    // An empty mask has no set bit to stop the loop below, so it has to leave here. For 0xFF0000
    // the loop shifts 16 times and returns 16.
    if (!mask)
        return 0;
    int shift = 0;
    for (; !(mask & 1); mask >>= 1)
        ++shift;
    return shift;
}

// Derives bit counts and shifts from the red, green and blue masks, in that order. A 5-6-5 layout
// (0xF800, 0x07E0, 0x001F) gives 5, 6 and 5 bits at shifts 11, 5 and 0, and 16 colour bits.
static PIXELFORMATDESCRIPTOR MakeFormat(const Uint32 masks[3], int alphaBits, int depthBits,
                                        int stencilBits, bool doubleBuffered)
{
    PIXELFORMATDESCRIPTOR format;
    std::memset(&format, 0, sizeof format);
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags =
        PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | (doubleBuffered ? PFD_DOUBLEBUFFER : 0);
    format.iPixelType = PFD_TYPE_RGBA;
    format.cRedBits = static_cast<BYTE>(CountBits(masks[0]));
    format.cRedShift = static_cast<BYTE>(LowestBit(masks[0]));
    format.cGreenBits = static_cast<BYTE>(CountBits(masks[1]));
    format.cGreenShift = static_cast<BYTE>(LowestBit(masks[1]));
    format.cBlueBits = static_cast<BYTE>(CountBits(masks[2]));
    format.cBlueShift = static_cast<BYTE>(LowestBit(masks[2]));
    format.cColorBits = static_cast<BYTE>(format.cRedBits + format.cGreenBits + format.cBlueBits);
    format.cAlphaBits = static_cast<BYTE>(alphaBits);
    // Alpha is placed directly above the colour bits: three 8-bit channels put it at shift 24.
    if (alphaBits)
        format.cAlphaShift = static_cast<BYTE>(format.cColorBits);
    format.cDepthBits = static_cast<BYTE>(depthBits);
    format.cStencilBits = static_cast<BYTE>(stencilBits);
    format.iLayerType = PFD_MAIN_PLANE;
    return format;
}

// The formats the display offers: its own colour layout with or without alpha, 16 or 24 depth bits,
// an optional stencil, double- or single-buffered.
const std::vector<PIXELFORMATDESCRIPTOR>& BackendOfferedFormats()
{
    // The list is filled on the first call that gets video running. If video cannot start, the
    // empty list is returned and the next call tries again.
    if (!offeredFormats.empty() || !SdlInitVideo())
        return offeredFormats;
    SDL_DisplayMode desktop;
    Uint32 masks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    Uint32 alphaMask = 0;
    int bpp = 0;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 ||
        !SDL_PixelFormatEnumToMasks(desktop.format, &bpp, &masks[0], &masks[1], &masks[2],
                                    &alphaMask) ||
        !masks[0])
    {
        // The query may have overwritten the defaults before failing, and an indexed layout yields
        // empty masks, so 8-8-8 is set again.
        masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    }
    // Green stands for the whole layout: with 8 bits there the alpha formats are offered too,
    // while a 5-6-5 desktop gets none.
    bool eightBitChannels = CountBits(masks[1]) == 8;
    // Double-buffered formats come first, and within them those without alpha. The result is 12
    // entries with 8-bit channels (2 buffer modes, 2 alpha sizes, 3 depth and stencil pairs) and 6
    // otherwise.
    for (bool doubleBuffered : {true, false})
        for (int alphaBits : {0, 8})
        {
            if (alphaBits && !eightBitChannels)
                continue;
            offeredFormats.push_back(MakeFormat(masks, alphaBits, 24, 8, doubleBuffered));
            offeredFormats.push_back(MakeFormat(masks, alphaBits, 24, 0, doubleBuffered));
            offeredFormats.push_back(MakeFormat(masks, alphaBits, 16, 0, doubleBuffered));
        }
    return offeredFormats;
}

// SDL takes the format as GL attributes that the next SDL window is created with.
static void SetGlAttributes(const PIXELFORMATDESCRIPTOR& format)
{
    // Attributes are global to SDL and stay set, so those of an earlier format are cleared first.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.cRedBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.cGreenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.cBlueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.cAlphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.cDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.cStencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, (format.dwFlags & PFD_DOUBLEBUFFER) ? 1 : 0);
}

// A window made before its format has no OpenGL surface yet: it is made again with one.
bool BackendSetPixelFormat(CWindowBase* window, const PIXELFORMATDESCRIPTOR& format)
{
    CWindow* w = static_cast<CWindow*>(window);
    if (w->sdl)
    {
        SDL_DestroyWindow(w->sdl);
        w->sdl = nullptr;
    }
    // Must come before CreateSdlWindow, since SDL reads the attributes when the window is created.
    SetGlAttributes(format);
    if (!w->CreateSdlWindow(true))
        return false;
    // The visible flag belongs to CWindow and outlives the destroyed SDL window, so a window that
    // was already shown is shown again.
    if (w->visible)
        SDL_ShowWindow(w->sdl);
    return true;
}

BOOL WINAPI SwapBuffers(HDC dc)
{
    CWindow* window = CWindow::FromDc(dc);
    // After the X window has been destroyed from outside, sdl is still set, so surfaceGone is what
    // keeps the swap away from it.
    if (!window || !window->sdl || !window->sdlHasGl || window->surfaceGone)
        return FALSE;
    SDL_GL_SwapWindow(window->sdl);
    return TRUE;
}

// An OpenGL context of SDL's draws on whichever window it is made current on.
void* BackendCreateGlContext(CWindowBase* window)
{
    CWindow* w = static_cast<CWindow*>(window);
    if (!w->sdl || !w->sdlHasGl)
        return nullptr;
    // SDL makes a new context current; WGL does not, so the previous one comes back.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    SDL_GLContext made = SDL_GL_CreateContext(w->sdl);
    // With no previous context both arguments are null, which leaves nothing current. This also
    // runs when creation failed, and the caller then gets null.
    SDL_GL_MakeCurrent(previous ? previousWindow : nullptr, previous);
    return made;
}

bool BackendMakeGlCurrent(CWindowBase* window, void* context)
{
    // A null context means release: the window is not looked at and may be null, and the call
    // succeeds even when video is not running.
    if (!context)
    {
        if (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_GL_MakeCurrent(nullptr, nullptr);
        return true;
    }
    CWindow* w = static_cast<CWindow*>(window);
    if (!w->sdl || !w->sdlHasGl)
        return false;
    return SDL_GL_MakeCurrent(w->sdl, context) == 0;
}

void BackendDeleteGlContext(void* context)
{
    // A context that is current on this thread is released first, so that the thread is not left
    // with a deleted one.
    if (SDL_GL_GetCurrentContext() == context)
        SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(context);
}

void* BackendCurrentGlContext()
{
    return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentContext() : nullptr;
}
