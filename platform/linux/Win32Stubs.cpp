// Win32Stubs.cpp: placeholder bodies of the window services until their SDL implementations land.
#include "platform/MessageBoxSeam.h"
#include "platform/linux/Backend.h"
#include "platform/win32.h"

// Answers the window, message, drawing, timing and memory calls with fixed results, so that
// callers link and run with no window system behind them. The functions ignore their arguments,
// keep no state and write to no output parameter. Most report failure (null, FALSE or 0), while a
// few, such as ReleaseCapture and EndPaint, report success.
ATOM WINAPI RegisterClassA(const WNDCLASSA*) { return 0; }
BOOL WINAPI UnregisterClassA(LPCSTR, HINSTANCE) { return FALSE; }
HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR) { return nullptr; }
HMODULE WINAPI GetModuleHandleA(LPCSTR) { return nullptr; }
HWND WINAPI CreateWindowExA(DWORD, LPCSTR, LPCSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID)
{
    return nullptr;
}
BOOL WINAPI ShowWindow(HWND, int) { return FALSE; }
BOOL WINAPI UpdateWindow(HWND) { return FALSE; }
BOOL WINAPI DestroyWindow(HWND) { return FALSE; }
BOOL WINAPI IsWindow(HWND) { return FALSE; }
BOOL WINAPI SetForegroundWindow(HWND) { return FALSE; }
HWND WINAPI SetFocus(HWND) { return nullptr; }
HWND WINAPI GetFocus() { return nullptr; }
BOOL WINAPI AdjustWindowRectEx(LPRECT, DWORD, BOOL, DWORD) { return FALSE; }
// The rectangle keeps whatever the caller had in it, so its contents mean nothing after FALSE.
BOOL WINAPI GetClientRect(HWND, LPRECT) { return FALSE; }
int WINAPI GetSystemMetrics(int) { return 0; }
LONG_PTR WINAPI GetWindowLongPtrA(HWND, int) { return 0; }
LONG_PTR WINAPI SetWindowLongPtrA(HWND, int, LONG_PTR) { return 0; }
LRESULT WINAPI DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }
BOOL WINAPI PeekMessageA(LPMSG, HWND, UINT, UINT, UINT) { return FALSE; }
// Zero is also what GetMessageA gives for WM_QUIT, so a usual message loop ends at its first call,
// with the MSG not filled in.
BOOL WINAPI GetMessageA(LPMSG, HWND, UINT, UINT) { return 0; }
BOOL WINAPI TranslateMessage(const MSG*) { return FALSE; }
LRESULT WINAPI DispatchMessageA(const MSG*) { return 0; }
void WINAPI PostQuitMessage(int) {}
BOOL WINAPI PostMessageA(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
LRESULT WINAPI SendMessageA(HWND, UINT, WPARAM, LPARAM) { return 0; }
HWND WINAPI SetCapture(HWND) { return nullptr; }
HWND WINAPI GetCapture() { return nullptr; }
BOOL WINAPI ReleaseCapture() { return TRUE; }
int WINAPI ShowCursor(BOOL) { return 0; }
// Answers IDOK at once, whichever buttons the type asks for. The hook below is not stored, so it
// is not called from here.
int WINAPI MessageBoxA(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }
void PlatformSetMessageBoxHook(MessageBoxHook) {}

// The failure code is needed here because DISP_CHANGE_SUCCESSFUL is 0, so a plain 0 would read as
// a changed mode.
LONG WINAPI ChangeDisplaySettingsA(DEVMODEA*, DWORD) { return DISP_CHANGE_FAILED; }
HDC WINAPI BeginPaint(HWND, LPPAINTSTRUCT) { return nullptr; }
BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT*) { return TRUE; }
HDC WINAPI GetDC(HWND) { return nullptr; }
int WINAPI ReleaseDC(HWND, HDC) { return 0; }
// Pixel formats are numbered from 1, so 0 means that none was found.
int WINAPI ChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR*) { return 0; }
BOOL WINAPI SetPixelFormat(HDC, int, const PIXELFORMATDESCRIPTOR*) { return FALSE; }
int WINAPI DescribePixelFormat(HDC, int, UINT, LPPIXELFORMATDESCRIPTOR) { return 0; }
int WINAPI GetPixelFormat(HDC) { return 0; }
BOOL WINAPI SwapBuffers(HDC) { return FALSE; }
HPALETTE WINAPI CreatePalette(const LOGPALETTE*) { return nullptr; }
HPALETTE WINAPI SelectPalette(HDC, HPALETTE, BOOL) { return nullptr; }
UINT WINAPI RealizePalette(HDC) { return 0; }
BOOL WINAPI UnrealizeObject(HGDIOBJ) { return FALSE; }
BOOL WINAPI DeleteObject(HGDIOBJ) { return FALSE; }
HGLRC WINAPI wglCreateContext(HDC) { return nullptr; }
BOOL WINAPI wglMakeCurrent(HDC, HGLRC) { return FALSE; }
BOOL WINAPI wglDeleteContext(HGLRC) { return FALSE; }
HGLRC WINAPI wglGetCurrentContext() { return nullptr; }

// The counter is not written: a caller that ignores FALSE reads its own old value.
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER*) { return FALSE; }
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER*) { return FALSE; }
// Null reads as out of memory for any size; LocalFree's null is Win32's sign of success.
HLOCAL WINAPI LocalAlloc(UINT, SIZE_T) { return nullptr; }
HLOCAL WINAPI LocalFree(HLOCAL) { return nullptr; }
DWORD WINAPI GetCurrentDirectoryA(DWORD, LPSTR) { return 0; }
int WINAPI MultiByteToWideChar(UINT, DWORD, LPCSTR, int, LPWSTR, int) { return 0; }
// Returns at once, so a loop that paces itself by sleeping runs at full speed.
void WINAPI Sleep(DWORD) {}

// No display, which agrees with the null SDL window and the missing focus reported below.
bool BackendInitVideo() { return false; }
SDL_Window* BackendSdlWindow(HWND) { return nullptr; }
bool BackendHasFocus(HWND) { return false; }
void BackendSetMouseMessages(bool) {}
