// CloseWindow.cpp: asks an X window to close as a window manager's close button does
// (WM_DELETE_WINDOW). Without a window manager nothing else sends that request; xdotool's
// windowclose destroys the X window instead, which a Windows program under Wine never hears of.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

// Sends the WM_PROTOCOLS client message with WM_DELETE_WINDOW to window; returns whether it was
// sent.
static bool SendDeleteWindow(Display* display, Window window)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XSync(display, False);
    return sent;
}

int main(int argc, char** argv)
{
    char* end = nullptr;
    unsigned long window = argc == 2 ? std::strtoul(argv[1], &end, 0) : 0;
    if (window == 0 || *end != '\0')
    {
        std::fprintf(stderr, "usage: close-window WINDOW_ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "close-window: cannot open the display\n");
        return 1;
    }
    bool sent = SendDeleteWindow(display, window);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
