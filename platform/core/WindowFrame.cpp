// WindowFrame.cpp: the nominal window frame of AdjustWindowRectEx, plain arithmetic that every
// backend builds.
#include "platform/winuser.h"

// The nominal frame that AdjustWindowRectEx adds and CreateWindowExA takes off again.
static const int kThickFrame = 4;
static const int kDialogFrame = 3;
static const int kThinBorder = 1;
static const int kCaptionHeight = 19;
static const int kMenuHeight = 19;

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL hasMenu, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = kThickFrame;
    else if (style & WS_DLGFRAME)
        frame = kDialogFrame;
    else if (style & WS_BORDER)
        frame = kThinBorder;
    if (exStyle & WS_EX_CLIENTEDGE)
        frame += 2;
    int top = frame;
    if ((style & WS_CAPTION) == WS_CAPTION)
        top += kCaptionHeight;
    if (hasMenu)
        top += kMenuHeight;
    rect->left -= frame;
    rect->right += frame;
    rect->top -= top;
    rect->bottom += frame;
    return TRUE;
}
