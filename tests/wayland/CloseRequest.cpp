// CloseRequest.cpp: a compositor module for the Wayland tests: Alt+F4 asks the window with the
// keyboard focus to close, as a desktop's close button does. None of weston's own shells ever sends
// that request, so the tests load this module to reach the program's answer to it.
extern "C"
{
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
}
#include <linux/input-event-codes.h>

static void AskFocusToClose(weston_keyboard* keyboard, const timespec*, uint32_t, void*)
{
    weston_desktop_surface* window =
        keyboard->focus ? weston_surface_get_desktop_surface(keyboard->focus) : nullptr;
    if (window)
        weston_desktop_surface_close(window);
}

// The compositor's entry point of a module (--modules=PATH).
extern "C" WL_EXPORT int wet_module_init(weston_compositor* compositor, int*, char**)
{
    weston_binding* binding = weston_compositor_add_key_binding(compositor, KEY_F4, MODIFIER_ALT,
                                                                AskFocusToClose, nullptr);
    return binding ? 0 : -1;
}
