// System.cpp: the performance counter, sleeping and message boxes on SDL.
#include <SDL.h>

#include <cstdio>

#include "platform/MessageBoxSeam.h"
#include "platform/linux/Backend.h"
#include "platform/linux/Window.h"

static MessageBoxHook messageBoxHook = nullptr;

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    count->QuadPart = static_cast<LONGLONG>(SDL_GetPerformanceCounter());
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = static_cast<LONGLONG>(SDL_GetPerformanceFrequency());
    return TRUE;
}

void WINAPI Sleep(DWORD milliseconds)
{
    SDL_Delay(milliseconds);
}

void PlatformSetMessageBoxHook(MessageBoxHook hook)
{
    messageBoxHook = hook;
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

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    if (messageBoxHook)
        return messageBoxHook(owner, text, caption, type);
    const char* shownCaption = caption ? caption : "Error";
    const char* shownText = text ? text : "";
    if (!BackendInitVideo())
        return ReportOnStandardError(shownCaption, shownText);
    CWindow* ownerWindow = CWindow::FromHandle(owner);
    SDL_Window* parent = ownerWindow ? ownerWindow->sdl : nullptr;
    SDL_Window* focused = SDL_GetKeyboardFocus();
    if (SDL_ShowSimpleMessageBox(MessageBoxFlags(type), shownCaption, shownText, parent) != 0)
        return ReportOnStandardError(shownCaption, shownText);
    // Focus falls back to the root window when the box closes.
    SDL_Window* back = parent ? parent : focused;
    if (back)
        SDL_SetWindowInputFocus(back);
    return IDOK;
}
