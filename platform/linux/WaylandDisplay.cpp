// WaylandDisplay.cpp: ends the program when its Wayland compositor goes away.
#include "platform/linux/WaylandDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// SDL's Wayland driver answers a broken connection with a quit event (which also follows closing
// the last window) and carries on drawing into nothing; the connection's own error tells the two
// apart. A connection that broke outside SDL's pump (in Mesa's swap, say) can make libdecor, which
// the pump calls first, spin on the events left queued: the backend therefore asks before every
// pump.
typedef int (*CDisplayError)(struct wl_display*);
static CDisplayError displayError = nullptr;
static struct wl_display* display = nullptr;

// The display behind the window of a window event; the first one seen is the program's.
static void LearnDisplay(const SDL_WindowEvent& event)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = SDL_GetWindowFromID(event.windowID);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WAYLAND)
        display = info.info.wl.display;
}

static int Watch(void*, SDL_Event* event)
{
    if (event->type == SDL_WINDOWEVENT && !display)
        LearnDisplay(event->window);
    if (event->type == SDL_QUIT)
        EndIfWaylandDisplayLost();
    return 0;
}

void WatchWaylandDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "wayland") != 0)
        return;
    // SDL loads the Wayland client library itself; the layer borrows the loaded one rather than
    // linking its own.
    void* client = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!client)
        return;
    displayError = reinterpret_cast<CDisplayError>(dlsym(client, "wl_display_get_error"));
    dlclose(client);
    if (displayError)
        SDL_AddEventWatch(Watch, nullptr);
}

void EndIfWaylandDisplayLost()
{
    int error = display ? displayError(display) : 0;
    if (error == 0)
        return;
    std::fprintf(stderr, "platform: the Wayland display went away (%s)\n", std::strerror(error));
    std::exit(1);
}
