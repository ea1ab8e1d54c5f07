// wingdi.h: Win32 device contexts, painting, pixel formats, palettes, display modes and WGL
// contexts.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else

#include "platform/wintypes.h"

typedef struct tagPAINTSTRUCT
{
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
} PAINTSTRUCT, *LPPAINTSTRUCT;

// A pixel format as a window's OpenGL surface offers it (40 bytes).
typedef struct tagPIXELFORMATDESCRIPTOR
{
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
} PIXELFORMATDESCRIPTOR, *LPPIXELFORMATDESCRIPTOR;

#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1
#define PFD_MAIN_PLANE 0
#define PFD_DOUBLEBUFFER 0x00000001
#define PFD_STEREO 0x00000002
#define PFD_DRAW_TO_WINDOW 0x00000004
#define PFD_DRAW_TO_BITMAP 0x00000008
#define PFD_SUPPORT_GDI 0x00000010
#define PFD_SUPPORT_OPENGL 0x00000020
#define PFD_GENERIC_FORMAT 0x00000040
#define PFD_NEED_PALETTE 0x00000080
#define PFD_NEED_SYSTEM_PALETTE 0x00000100
#define PFD_SWAP_EXCHANGE 0x00000200
#define PFD_SWAP_COPY 0x00000400
#define PFD_GENERIC_ACCELERATED 0x00001000
#define PFD_DEPTH_DONTCARE 0x20000000
#define PFD_DOUBLEBUFFER_DONTCARE 0x40000000
#define PFD_STEREO_DONTCARE 0x80000000

typedef struct tagPALETTEENTRY
{
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
} PALETTEENTRY, *LPPALETTEENTRY;

// A logical palette: palNumEntries entries follow the header (the array is declared with one).
typedef struct tagLOGPALETTE
{
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *LPLOGPALETTE;

typedef struct _POINTL
{
    LONG x;
    LONG y;
} POINTL;

// A display mode (156 bytes; callers that leave out the two panning fields pass dmSize 148).
#define CCHDEVICENAME 32
#define CCHFORMNAME 32
typedef struct _devicemodeA
{
    BYTE dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    union
    {
        struct
        {
            short dmOrientation;
            short dmPaperSize;
            short dmPaperLength;
            short dmPaperWidth;
            short dmScale;
            short dmCopies;
            short dmDefaultSource;
            short dmPrintQuality;
        };
        struct
        {
            POINTL dmPosition;
            DWORD dmDisplayOrientation;
            DWORD dmDisplayFixedOutput;
        };
    };
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    BYTE dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    union
    {
        DWORD dmDisplayFlags;
        DWORD dmNup;
    };
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
} DEVMODEA, *LPDEVMODEA;

// The layouts the Win32 callers rely on (nSize 40, dmSize 148 without the panning fields).
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "PIXELFORMATDESCRIPTOR is 40 bytes");
static_assert(offsetof(DEVMODEA, dmPanningWidth) == 148, "DEVMODEA's panning fields start at 148");

#define DM_BITSPERPEL 0x00040000L
#define DM_PELSWIDTH 0x00080000L
#define DM_PELSHEIGHT 0x00100000L
#define DM_DISPLAYFREQUENCY 0x00400000L

#define CDS_UPDATEREGISTRY 0x00000001
#define CDS_TEST 0x00000002
#define CDS_FULLSCREEN 0x00000004
#define CDS_RESET 0x40000000

#define DISP_CHANGE_SUCCESSFUL 0
#define DISP_CHANGE_RESTART 1
#define DISP_CHANGE_FAILED (-1)
#define DISP_CHANGE_BADMODE (-2)

// Display modes.
// CDS_FULLSCREEN: makes our window full screen in the given mode (applied once the window exists);
// a null mode: back to the desktop. DISP_CHANGE_SUCCESSFUL, DISP_CHANGE_BADMODE for an unusable
// record, DISP_CHANGE_FAILED without a display.
LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

// Painting.
// Starts painting: fills the paint record with the whole client area and validates the window; null
// for none.
HDC WINAPI BeginPaint(HWND handle, LPPAINTSTRUCT paint);
// Ends the painting that BeginPaint started; TRUE.
BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);

// Device contexts and pixel formats.
// The window's device context, the same one for the window's whole life; null for no window.
HDC WINAPI GetDC(HWND handle);
// Gives a device context back (the window keeps its own); 1 when released.
int WINAPI ReleaseDC(HWND window, HDC dc);
// The 1-based index of the offered format closest to the request; 0 when none fits or the DC is not
// a window's.
int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
// Fixes the window's format (once only; this creates the display's window); FALSE for a bad index
// or a second call.
BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* request);
// Describes offered format `format` into `descriptor` (when not null, and `size` bytes fit it);
// returns the number of offered formats, 0 for a bad DC or index. No format needs a palette.
int WINAPI DescribePixelFormat(HDC dc, int format, UINT size, LPPIXELFORMATDESCRIPTOR descriptor);
// The window's format index, 0 before SetPixelFormat.
int WINAPI GetPixelFormat(HDC dc);
// Shows the back buffer of the window's OpenGL surface; FALSE without a pixel format.
BOOL WINAPI SwapBuffers(HDC dc);

// Palettes and GDI objects.
// A logical palette holding the record's entries; null for no record or no entries.
HPALETTE WINAPI CreatePalette(const LOGPALETTE* logical);
// Selects a palette into the DC; returns the one selected before (null the first time or on
// failure).
HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// Maps the selected palette onto the system palette; the number of entries that changed (0 on a
// true-colour display).
UINT WINAPI RealizePalette(HDC dc);
// Resets a palette's realisation; FALSE for anything but a palette of ours.
BOOL WINAPI UnrealizeObject(HGDIOBJ object);
// Deletes a palette of ours; FALSE for null or anything else.
BOOL WINAPI DeleteObject(HGDIOBJ object);

// WGL.
// A new OpenGL context for the DC's window (not made current); null before SetPixelFormat.
HGLRC WINAPI wglCreateContext(HDC dc);
// Makes the context current on the DC's window; a null context releases the current one. FALSE on
// failure.
BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC handle);
// Deletes a context (releasing it first when current); FALSE for null.
BOOL WINAPI wglDeleteContext(HGLRC handle);
// The current context, or null.
HGLRC WINAPI wglGetCurrentContext();

#endif
