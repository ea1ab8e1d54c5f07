// WindowClass.h: the registered window classes, which every backend keeps alike (no SDL or browser
// type).
#pragma once

#include <string>

#include "platform/winuser.h"

// A registered window class: only the name and the procedure matter to the layer.
struct CWindowClass
{
    std::string name;
    WNDPROC proc;
};

// The class registered under name, compared without regard to case as Win32 does; null for none.
const CWindowClass* FindWindowClass(LPCSTR name);
