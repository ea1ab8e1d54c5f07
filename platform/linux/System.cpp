// System.cpp: the clock, sleeping and message boxes on SDL.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "platform/core/Backend.h"
#include "platform/linux/Sdl.h"
#include "platform/linux/Window.h"

LONGLONG BackendClockCount()
{
    return static_cast<LONGLONG>(SDL_GetPerformanceCounter());
}

LONGLONG BackendClockFrequency()
{
    return static_cast<LONGLONG>(SDL_GetPerformanceFrequency());
}

void BackendSleep(DWORD milliseconds)
{
    SDL_Delay(milliseconds);
}

// SDL shows its X11 message box from a child process that it forks and waits for. A program killed
// meanwhile (SIGTERM, SIGINT) would leave that child on screen, and with it the game window: the
// child holds a copy of the program's X connection. A child forked while a box is being shown
// therefore dies with the program.
static bool showingBox = false;
static pid_t boxParent = 0;

// Runs in every child just after a fork: while a box is shown, asks to be killed when the program
// ends.
static void DieWithParentWhileShowingBox()
{
    if (!showingBox)
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone before the request was made.
    if (getppid() != boxParent)
        _exit(1);
}

// Shows SDL's box; a box process it forks ends when the program ends. Returns SDL's result.
static int ShowBoxThatEndsWithTheProgram(Uint32 flags, const char* caption, const char* text,
                                         SDL_Window* parent)
{
    static bool handlerInstalled = false;
    if (!handlerInstalled)
        handlerInstalled = pthread_atfork(nullptr, nullptr, DieWithParentWhileShowingBox) == 0;
    boxParent = getpid();
    showingBox = true;
    int result = SDL_ShowSimpleMessageBox(flags, caption, text, parent);
    showingBox = false;
    return result;
}

static int ReportOnStandardError(const char* caption, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return IDOK;
}

static Uint32 MessageBoxFlags(UINT type)
{
    switch (type & 0xF0)
    {
    case MB_ICONERROR:
        return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
        return SDL_MESSAGEBOX_WARNING;
    case MB_ICONINFORMATION:
        return SDL_MESSAGEBOX_INFORMATION;
    default:
        return 0;
    }
}

int BackendShowMessageBox(HWND owner, const char* caption, const char* text, UINT type)
{
    if (!SdlInitVideo())
        return ReportOnStandardError(caption, text);
    CWindow* ownerWindow = CWindow::FromHandle(owner);
    SDL_Window* parent = ownerWindow ? ownerWindow->sdl : nullptr;
    SDL_Window* focused = SDL_GetKeyboardFocus();
    if (ShowBoxThatEndsWithTheProgram(MessageBoxFlags(type), caption, text, parent) != 0)
        return ReportOnStandardError(caption, text);
    // Focus falls back to the root window when the box closes.
    SDL_Window* back = parent ? parent : focused;
    if (back)
        SDL_SetWindowInputFocus(back);
    return IDOK;
}
