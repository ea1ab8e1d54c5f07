// Window.cpp: windows on SDL windows: their making, showing and minimising, focus and display
// modes.
#include "platform/linux/Window.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/core/Backend.h"
#include "platform/core/WindowClass.h"
#include "platform/linux/Events.h"
#include "platform/linux/Sdl.h"
#include "platform/linux/WaylandDisplay.h"
#include "platform/linux/X11Errors.h"

// Keeps two pieces of file-wide state, whether SDL's video came up and which full-screen mode is
// wanted, and builds the window calls on them. SdlInitVideo comes first and settles the video
// state for good. A CWindow then starts as a bare record with its own serial and gains its SDL
// window in CreateSdlWindow. Later calls turn a handle into that record and act on its SDL window,
// skipping windows that have none yet. The wanted mode is kept apart from the windows, so it
// reaches both existing windows and ones created afterwards.
static unsigned nextSerial = 1;
// Where SDL's video subsystem stands: it is brought up once, on the first call that needs a
// display.
enum EVideoState
{
    VIDEO_NOT_TRIED,
    VIDEO_UP,
    VIDEO_NO_DISPLAY,
};
static EVideoState videoState = VIDEO_NOT_TRIED;

// The full-screen mode that ChangeDisplaySettingsA asked for; applied to every window once it has
// an SDL window.
static bool fullScreenWanted = false;
// Meaningful only while fullScreenWanted is set; leaving full screen does not clear them.
static int fullScreenWidth = 0;
static int fullScreenHeight = 0;

// Only the first reason is printed; a failure reported later, such as from BackendFinishWindow,
// stays silent.
void ReportNoDisplay(const char* reason)
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    std::fprintf(stderr, "platform: no display can be opened: %s\n",
                 reason ? reason : "unknown reason");
}

bool SdlInitVideo()
{
    // A failure is remembered as well, so later calls return false at once instead of trying SDL
    // again.
    if (videoState != VIDEO_NOT_TRIED)
        return videoState == VIDEO_UP;
    // The program's own quitting and minimising decide; SDL's defaults would do both behind its
    // back.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        ReportNoDisplay(SDL_GetError());
        videoState = VIDEO_NO_DISPLAY;
        return false;
    }
    // SDL falls back to a display-less driver by itself; only a user who asked for one gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool displayless =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // An unset variable and an empty one both count as not having asked.
    if (displayless && (!asked || !*asked))
    {
        // The init itself succeeded here, so it has to be undone before the display is declared
        // missing.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ReportNoDisplay("no X display works (SDL fell back to its offscreen driver)");
        videoState = VIDEO_NO_DISPLAY;
        return false;
    }
    // Both calls look at the current video driver, so they must follow the init; each does nothing
    // on a driver other than its own.
    InstallX11ErrorFilter();
    WatchWaylandDisplay();
    videoState = VIDEO_UP;
    return true;
}

SDL_Window* SdlWindowOf(HWND window)
{
    CWindow* w = CWindow::FromHandle(window);
    return w ? w->sdl : nullptr;
}

bool SdlHasFocus(HWND window)
{
    CWindow* w = CWindow::FromHandle(window);
    return w && w->sdl && (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

CWindow::CWindow(WNDPROC proc, const char* title, DWORD style, DWORD exStyle, int x, int y,
                 int clientWidth, int clientHeight)
    : CWindowBase(proc, title, style, exStyle, clientWidth, clientHeight), serial(nextSerial++),
      x(x), y(y)
{
}

// The current context is detached before the window it draws on goes; the context itself is not
// deleted here.
CWindow::~CWindow()
{
    if (!sdl)
        return;
    if (SDL_GL_GetCurrentWindow() == sdl)
        SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_DestroyWindow(sdl);
}

// The cast is unchecked: it relies on every window of this backend being made as a CWindow. Null
// stays null.
CWindow* CWindow::FromHandle(HWND window)
{
    return static_cast<CWindow*>(CWindowBase::FromHandle(window));
}

CWindow* CWindow::FromDc(HDC dc)
{
    return static_cast<CWindow*>(CWindowBase::FromDc(dc));
}

CWindow* CWindow::FromSdlId(uint32_t id)
{
    for (CWindowBase* base : All())
    {
        CWindow* w = static_cast<CWindow*>(base);
        if (w->sdl && SDL_GetWindowID(w->sdl) == id)
            return w;
    }
    return nullptr;
}

// Brings one window in line with the wanted mode. A window without an SDL window is skipped,
// because CreateSdlWindow calls this again once it has one.
static void ApplyDisplayMode(CWindow* window)
{
    if (!window->sdl)
        return;
    if (!fullScreenWanted)
    {
        SDL_SetWindowFullscreen(window->sdl, 0);
        return;
    }
    // The zeros leave pixel format and refresh rate open, so only the size is matched.
    SDL_DisplayMode wanted = {0, fullScreenWidth, fullScreenHeight, 0, nullptr};
    SDL_DisplayMode closest;
    int display = SDL_GetWindowDisplayIndex(window->sdl);
    // A negative index means SDL could not tell the display, so display 0 is asked. If no mode
    // fits, the window still goes full screen with the display mode it already had.
    if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &closest))
        SDL_SetWindowDisplayMode(window->sdl, &closest);
    SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN);
}

bool CWindow::CreateSdlWindow(bool opengl)
{
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (opengl)
        flags |= SDL_WINDOW_OPENGL;
    if (style & WS_THICKFRAME)
        flags |= SDL_WINDOW_RESIZABLE;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared: a style
    // with WS_BORDER alone still gets a borderless window.
    if ((style & WS_CAPTION) != WS_CAPTION)
        flags |= SDL_WINDOW_BORDERLESS;
    // An empty client area still gets a real window: 0 by 480 is created as 1 by 480, while
    // clientWidth itself stays 0.
    int width = clientWidth > 0 ? clientWidth : 1;
    int height = clientHeight > 0 ? clientHeight : 1;
    sdl = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!sdl)
        return false;
    LearnX11Extensions(sdl);
    sdlHasGl = opengl;
    ApplyDisplayMode(this);
    return true;
}

bool BackendCanMakeWindow(const CWindowClass& windowClass)
{
    // SDL's X11 driver takes the X class of its windows from SDL_VIDEO_X11_WMCLASS when it starts:
    // the first window's class name, unless the user chose one.
    if (videoState == VIDEO_NOT_TRIED)
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", windowClass.name.c_str(), 0);
    return SdlInitVideo();
}

CWindowBase* BackendNewWindow(WNDPROC proc, const char* title, DWORD style, DWORD exStyle, int x,
                              int y, int clientWidth, int clientHeight)
{
    return new CWindow(proc, title, style, exStyle, x, y, clientWidth, clientHeight);
}

// A window that made no OpenGL surface while it was being created gets a plain one.
bool BackendFinishWindow(CWindowBase* window)
{
    CWindow* w = static_cast<CWindow*>(window);
    if (w->sdl || w->CreateSdlWindow(false))
        return true;
    ReportNoDisplay(SDL_GetError());
    return false;
}

void BackendShowWindow(CWindowBase* window, bool shown)
{
    SDL_Window* sdl = static_cast<CWindow*>(window)->sdl;
    if (sdl && shown)
        SDL_ShowWindow(sdl);
    else if (sdl)
        SDL_HideWindow(sdl);
}

void BackendMinimizeWindow(CWindowBase* window, bool minimized)
{
    SDL_Window* sdl = static_cast<CWindow*>(window)->sdl;
    if (sdl && minimized)
        SDL_MinimizeWindow(sdl);
    else if (sdl)
        SDL_RestoreWindow(sdl);
}

// TRUE means that the handle is known, not that focus moved: a hidden window is left alone and
// still gives TRUE.
BOOL WINAPI SetForegroundWindow(HWND handle)
{
    CWindow* window = CWindow::FromHandle(handle);
    if (!window)
        return FALSE;
    if (window->sdl && window->visible)
    {
        SDL_RaiseWindow(window->sdl);
        SDL_SetWindowInputFocus(window->sdl);
    }
    return TRUE;
}

HWND WINAPI GetFocus()
{
    // Asking for the focus does not bring the video subsystem up.
    if (videoState != VIDEO_UP)
        return nullptr;
    SDL_Window* focus = SDL_GetKeyboardFocus();
    CWindow* window = focus ? CWindow::FromSdlId(SDL_GetWindowID(focus)) : nullptr;
    return window ? window->Handle() : nullptr;
}

HWND WINAPI SetFocus(HWND handle)
{
    // Read before the change, since the caller is owed the earlier focus window.
    HWND previous = GetFocus();
    CWindow* window = CWindow::FromHandle(handle);
    if (window && window->sdl && window->visible)
        SDL_SetWindowInputFocus(window->sdl);
    return previous;
}

int WINAPI GetSystemMetrics(int index)
{
    // The index is tested first, so an unsupported metric returns 0 without opening a display.
    if ((index != SM_CXSCREEN && index != SM_CYSCREEN) || !SdlInitVideo())
        return 0;
    // Gives the size the program asked for, even where SDL picked a different closest mode for the
    // window.
    if (fullScreenWanted)
        return index == SM_CXSCREEN ? fullScreenWidth : fullScreenHeight;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 0;
    return index == SM_CXSCREEN ? mode.w : mode.h;
}

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags)
{
    if (!SdlInitVideo())
        return DISP_CHANGE_FAILED;
    if (!mode)
    {
        fullScreenWanted = false;
    }
    else
    {
        // The record must reach the three fields that name a mode.
        if (mode->dmSize < offsetof(DEVMODEA, dmDisplayFlags))
            return DISP_CHANGE_BADMODE;
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
            return DISP_CHANGE_FAILED;
        // A dimension not flagged in dmFields comes from the desktop: a width of 1024 alone on a
        // 1920 by 1080 desktop gives 1024 by 1080.
        int width =
            (mode->dmFields & DM_PELSWIDTH) ? static_cast<int>(mode->dmPelsWidth) : desktop.w;
        int height =
            (mode->dmFields & DM_PELSHEIGHT) ? static_cast<int>(mode->dmPelsHeight) : desktop.h;
        // A DWORD too large for an int turns negative in the cast and is refused here too.
        if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
            return DISP_CHANGE_BADMODE;
        // A test stops before the wanted mode is stored, so it changes no window and no reported
        // metric.
        if (flags & CDS_TEST)
            return DISP_CHANGE_SUCCESSFUL;
        fullScreenWanted = true;
        fullScreenWidth = width;
        fullScreenHeight = height;
    }
    for (CWindowBase* window : CWindowBase::All())
        ApplyDisplayMode(static_cast<CWindow*>(window));
    return DISP_CHANGE_SUCCESSFUL;
}
