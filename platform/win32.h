// win32.h: the Win32, GDI and WGL services the system calls (windows, messages, pixel formats,
// timer, ...).
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include "platform/winbase.h"
#include "platform/wingdi.h"
#include "platform/winuser.h"
#include "platform/wintypes.h"
#endif
