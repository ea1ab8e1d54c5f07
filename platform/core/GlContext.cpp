// GlContext.cpp: setting a window's pixel format and the WGL contexts, alike for every backend; the
// backend makes the surfaces and contexts themselves.
#include <algorithm>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/WindowBase.h"

// The contexts made and not yet deleted, as the backend gave them.
static std::vector<void*> contexts;

// A null handle and one already taken out of the list both count as unknown, so the calls below
// turn them down before the backend is asked.
static bool Known(void* context)
{
    return context && std::count(contexts.begin(), contexts.end(), context) != 0;
}

BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*)
{
    CWindowBase* window = CWindowBase::FromDc(dc);
    const std::vector<PIXELFORMATDESCRIPTOR>& formats = BackendOfferedFormats();
    // A window takes a pixel format once, so a non-zero pixelFormat refuses a second call. Formats
    // count from 1: with three offered, 1 to 3 pass and format 3 reads formats[2].
    if (!window || window->pixelFormat != 0 || format < 1 ||
        format > static_cast<int>(formats.size()))
        return FALSE;
    if (!BackendSetPixelFormat(window, formats[format - 1]))
        return FALSE;
    // Stored only after the backend has accepted the format; a refused call leaves 0, and the
    // window can try again.
    window->pixelFormat = format;
    return TRUE;
}

HGLRC WINAPI wglCreateContext(HDC dc)
{
    CWindowBase* window = CWindowBase::FromDc(dc);
    if (!window || !window->pixelFormat)
        return nullptr;
    void* context = BackendCreateGlContext(window);
    if (context)
        contexts.push_back(context);
    return static_cast<HGLRC>(context);
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC handle)
{
    // A null handle lets go of the current context whatever the dc is, so this comes before the
    // window lookup.
    if (!handle)
    {
        BackendMakeGlCurrent(nullptr, nullptr);
        return TRUE;
    }
    CWindowBase* window = CWindowBase::FromDc(dc);
    if (!Known(handle) || !window)
        return FALSE;
    return BackendMakeGlCurrent(window, handle) ? TRUE : FALSE;
}

BOOL WINAPI wglDeleteContext(HGLRC handle)
{
    if (!Known(handle))
        return FALSE;
    BackendDeleteGlContext(handle);
    // Known has already found the handle, so find cannot return end(), which erase does not
    // accept.
    contexts.erase(std::find(contexts.begin(), contexts.end(), handle));
    return TRUE;
}

HGLRC WINAPI wglGetCurrentContext()
{
    void* current = BackendCurrentGlContext();
    return Known(current) ? static_cast<HGLRC>(current) : nullptr;
}
