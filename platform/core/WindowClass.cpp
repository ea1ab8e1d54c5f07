// WindowClass.cpp: window classes, the module handle and the arrow cursor, on the C++ library alone
// (no SDL), so that every backend builds it.
#include "platform/core/WindowClass.h"

#include <strings.h>
#include <vector>

static std::vector<CWindowClass> windowClasses;
static char moduleTag = 0;
static char arrowTag = 0;

const CWindowClass* FindWindowClass(LPCSTR name)
{
    if (!name)
        return nullptr;
    for (const CWindowClass& c : windowClasses)
        if (strcasecmp(c.name.c_str(), name) == 0) // Win32 class names ignore case
            return &c;
    return nullptr;
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass)
{
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
        !*windowClass->lpszClassName || FindWindowClass(windowClass->lpszClassName))
        return 0;
    windowClasses.push_back({windowClass->lpszClassName, windowClass->lpfnWndProc});
    return static_cast<ATOM>(0xC000 + windowClasses.size());
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE)
{
    const CWindowClass* c = FindWindowClass(className);
    if (!c)
        return FALSE;
    windowClasses.erase(windowClasses.begin() + (c - windowClasses.data()));
    return TRUE;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR cursorName)
{
    if (instance || cursorName != IDC_ARROW)
        return nullptr;
    return reinterpret_cast<HCURSOR>(&arrowTag);
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName)
{
    return moduleName ? nullptr : reinterpret_cast<HMODULE>(&moduleTag);
}
