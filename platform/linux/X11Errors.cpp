// X11Errors.cpp: keeps X errors about windows that someone else destroyed from ending the program.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <vector>

#include "platform/linux/X11Errors.h"

// Xlib's default handler exits on any error. When another client destroys our window (`xdotool
// windowclose`), SDL and Mesa still talk to it until the window procedure has handled the close:
// those errors are expected.
typedef int (*CErrorHandler)(Display*, XErrorEvent*);
static CErrorHandler previousHandler = nullptr;
static std::vector<unsigned long> goneWindows;

// The GLX extension's request code and first error code, for its drawable errors (-1: no GLX).
static int glxRequest = -1;
static int glxFirstError = -1;

// GLX's own errors about a drawable or window that no longer exists.
static bool IsGlxDrawableError(const XErrorEvent* error)
{
    if (glxRequest < 0 || error->request_code != glxRequest)
        return false;
    int code = error->error_code - glxFirstError;
    const int kBadDrawable = 2, kBadCurrentWindow = 5, kBadCurrentDrawable = 11, kBadWindow = 12;
    return code == kBadDrawable || code == kBadCurrentWindow || code == kBadCurrentDrawable ||
           code == kBadWindow;
}

static int FilterError(Display* display, XErrorEvent* error)
{
    // A frame can still be swapped onto the window before its DestroyNotify has been read.
    if (error->error_code == BadWindow || error->error_code == BadDrawable ||
        IsGlxDrawableError(error))
        return 0;
    for (unsigned long gone : goneWindows)
        if (error->resourceid == gone)
            return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

void InstallX11ErrorFilter()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "x11") != 0)
        return;
    // SDL loads Xlib itself; the layer borrows the loaded library rather than linking its own.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib)
        return;
    auto setHandler =
        reinterpret_cast<CErrorHandler (*)(CErrorHandler)>(dlsym(xlib, "XSetErrorHandler"));
    if (setHandler)
        previousHandler = setHandler(FilterError);
    dlclose(xlib);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void LearnX11Extensions(SDL_Window* window)
{
    if (glxRequest >= 0 || !previousHandler)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib)
        return;
    auto queryExtension = reinterpret_cast<Bool (*)(Display*, const char*, int*, int*, int*)>(
        dlsym(xlib, "XQueryExtension"));
    int firstEvent = 0;
    if (!queryExtension ||
        !queryExtension(info.info.x11.display, "GLX", &glxRequest, &firstEvent, &glxFirstError))
        glxRequest = glxFirstError = -1;
    dlclose(xlib);
}

unsigned long X11WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

unsigned long X11DestroyedWindow(const SDL_SysWMmsg* message)
{
    if (!message || message->subsystem != SDL_SYSWM_X11 ||
        message->msg.x11.event.type != DestroyNotify)
        return 0;
    unsigned long window = message->msg.x11.event.xdestroywindow.window;
    goneWindows.push_back(window);
    return window;
}
