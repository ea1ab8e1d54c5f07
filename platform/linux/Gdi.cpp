// Gdi.cpp: the offered pixel formats, the swap, palettes and WGL contexts on SDL's OpenGL.
#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/linux/Sdl.h"
#include "platform/core/Backend.h"
#include "platform/linux/Window.h"

// An OpenGL context of SDL's; it draws on whichever window wglMakeCurrent names.
struct CGlContext
{
    SDL_GLContext context;
};

// A logical palette: true-colour displays never need one, but the calls keep their meaning.
struct CPalette
{
    std::vector<PALETTEENTRY> entries;
};

static std::vector<PIXELFORMATDESCRIPTOR> offeredFormats;
static std::vector<CGlContext*> contexts;
static std::vector<CPalette*> palettes;

static int CountBits(Uint32 mask)
{
    int count = 0;
    for (; mask; mask >>= 1)
        count += mask & 1;
    return count;
}

static int LowestBit(Uint32 mask)
{
    if (!mask)
        return 0;
    int shift = 0;
    for (; !(mask & 1); mask >>= 1)
        ++shift;
    return shift;
}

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
    if (!offeredFormats.empty() || !BackendInitVideo())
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
        masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    }
    bool eightBitChannels = CountBits(masks[1]) == 8;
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
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.cRedBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.cGreenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.cBlueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.cAlphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.cDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.cStencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, (format.dwFlags & PFD_DOUBLEBUFFER) ? 1 : 0);
}

BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*)
{
    CWindow* window = CWindow::FromDc(dc);
    const std::vector<PIXELFORMATDESCRIPTOR>& formats = BackendOfferedFormats();
    if (!window || window->pixelFormat != 0 || format < 1 ||
        format > static_cast<int>(formats.size()))
        return FALSE;
    // A window made before its format has no OpenGL surface yet: make it again with one.
    if (window->sdl)
    {
        SDL_DestroyWindow(window->sdl);
        window->sdl = nullptr;
    }
    SetGlAttributes(formats[format - 1]);
    if (!window->CreateSdlWindow(true))
        return FALSE;
    if (window->visible)
        SDL_ShowWindow(window->sdl);
    window->pixelFormat = format;
    return TRUE;
}

BOOL WINAPI SwapBuffers(HDC dc)
{
    CWindow* window = CWindow::FromDc(dc);
    if (!window || !window->sdl || !window->sdlHasGl || window->surfaceGone)
        return FALSE;
    SDL_GL_SwapWindow(window->sdl);
    return TRUE;
}

static CPalette* FindPalette(HGDIOBJ object)
{
    for (CPalette* palette : palettes)
        if (palette == object)
            return palette;
    return nullptr;
}

HPALETTE WINAPI CreatePalette(const LOGPALETTE* logical)
{
    if (!logical || logical->palNumEntries == 0)
        return nullptr;
    CPalette* palette = new CPalette;
    palette->entries.assign(logical->palPalEntry, logical->palPalEntry + logical->palNumEntries);
    palettes.push_back(palette);
    return reinterpret_cast<HPALETTE>(palette);
}

HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
    CWindow* window = CWindow::FromDc(dc);
    if (!window || (palette && !FindPalette(palette)))
        return nullptr;
    HPALETTE previous = window->palette;
    window->palette = palette;
    return previous;
}

UINT WINAPI RealizePalette(HDC)
{
    return 0;
}

BOOL WINAPI UnrealizeObject(HGDIOBJ object)
{
    return FindPalette(object) ? TRUE : FALSE;
}

BOOL WINAPI DeleteObject(HGDIOBJ object)
{
    CPalette* palette = FindPalette(object);
    if (!palette)
        return FALSE;
    for (CWindowBase* window : CWindowBase::All())
        if (static_cast<CWindow*>(window)->palette == object)
            static_cast<CWindow*>(window)->palette = nullptr;
    for (size_t i = 0; i < palettes.size(); ++i)
        if (palettes[i] == palette)
        {
            palettes.erase(palettes.begin() + i);
            break;
        }
    delete palette;
    return TRUE;
}

static CGlContext* FindContext(HGLRC handle)
{
    for (CGlContext* context : contexts)
        if (reinterpret_cast<HGLRC>(context) == handle)
            return context;
    return nullptr;
}

HGLRC WINAPI wglCreateContext(HDC dc)
{
    CWindow* window = CWindow::FromDc(dc);
    if (!window || !window->pixelFormat || !window->sdl || !window->sdlHasGl)
        return nullptr;
    // SDL makes a new context current; WGL does not, so the previous one comes back.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    SDL_GLContext made = SDL_GL_CreateContext(window->sdl);
    SDL_GL_MakeCurrent(previous ? previousWindow : nullptr, previous);
    if (!made)
        return nullptr;
    CGlContext* context = new CGlContext{made};
    contexts.push_back(context);
    return reinterpret_cast<HGLRC>(context);
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC handle)
{
    if (!handle)
    {
        if (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_GL_MakeCurrent(nullptr, nullptr);
        return TRUE;
    }
    CGlContext* context = FindContext(handle);
    CWindow* window = CWindow::FromDc(dc);
    if (!context || !window || !window->sdl || !window->sdlHasGl)
        return FALSE;
    return SDL_GL_MakeCurrent(window->sdl, context->context) == 0 ? TRUE : FALSE;
}

BOOL WINAPI wglDeleteContext(HGLRC handle)
{
    CGlContext* context = FindContext(handle);
    if (!context)
        return FALSE;
    if (SDL_GL_GetCurrentContext() == context->context)
        SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(context->context);
    for (size_t i = 0; i < contexts.size(); ++i)
        if (contexts[i] == context)
        {
            contexts.erase(contexts.begin() + i);
            break;
        }
    delete context;
    return TRUE;
}

HGLRC WINAPI wglGetCurrentContext()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return nullptr;
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    for (CGlContext* context : contexts)
        if (current && context->context == current)
            return reinterpret_cast<HGLRC>(context);
    return nullptr;
}
