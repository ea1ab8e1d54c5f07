// winuser.h: Win32 window classes, windows, the message queue, virtual keys, capture, cursor and
// message boxes.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else

#include "platform/wintypes.h"

// Window procedure: handles one message for one window and returns the message's result.
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagWNDCLASSA
{
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASSA, *LPWNDCLASSA;

// What WM_CREATE's lParam points to: the arguments of CreateWindowExA.
typedef struct tagCREATESTRUCTA
{
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTA, *LPCREATESTRUCTA;

typedef struct tagMSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *LPMSG;

#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define IDC_ARROW MAKEINTRESOURCEA(32512)

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW                                                                        \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_APPWINDOW 0x00040000L

#define CW_USEDEFAULT ((int)0x80000000)

// Messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MOUSEWHEEL 0x020A
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTECHANGED 0x0311
#define WM_USER 0x0400

// WM_SIZE's wParam.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// Mouse messages' wParam: the buttons and modifier keys held.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// PeekMessageA's last argument.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// ShowWindow's commands.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// Window values for GetWindowLongPtrA/SetWindowLongPtrA.
#define GWLP_WNDPROC (-4)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWL_USERDATA (-21)

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1

// Message boxes.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ICONHAND 0x00000010L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONINFORMATION MB_ICONASTERISK
#define IDOK 1
#define IDCANCEL 2

// Virtual-key codes: letters and digits are their upper-case ASCII codes ('A' to 'Z', '0' to '9').
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE

// Window classes and the module.
// Registers a class by name; returns 0 when the name is already registered or the record is
// incomplete.
ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass);
// Removes a registered class; FALSE when no class of that name exists.
BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance);
// The arrow cursor for (NULL, IDC_ARROW), a non-null handle; null for any other request.
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR cursorName);
// The program's own module for a null name (never null); null for any named module.
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);

// Windows.
// Creates a top-level window, sending WM_CREATE and the first WM_SIZE before it returns; null when
// the class is unknown, when the procedure answers WM_CREATE with -1, or when no display can be
// opened.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param);
// Shows, hides, minimises or restores; minimising sends WM_SIZE with SIZE_MINIMIZED, restoring the
// client size with SIZE_RESTORED. Returns whether the window was visible before; FALSE for no
// window.
BOOL WINAPI ShowWindow(HWND handle, int command);
// Sends WM_PAINT at once when the window has something to repaint; FALSE for no window.
BOOL WINAPI UpdateWindow(HWND handle);
// Sends WM_DESTROY, then destroys the window: its handle is invalid afterwards. FALSE for no
// window.
BOOL WINAPI DestroyWindow(HWND handle);
// Whether the handle names a live window.
BOOL WINAPI IsWindow(HWND window);
// Raises the window and gives it the input focus; FALSE for no window.
BOOL WINAPI SetForegroundWindow(HWND handle);
// Gives the window the keyboard focus; returns the window that had it (null when none of ours did).
HWND WINAPI SetFocus(HWND handle);
// The window of ours that has the keyboard focus, or null.
HWND WINAPI GetFocus();
// Grows a client rectangle to the window rectangle for the styles (a nominal frame; WS_POPUP has
// none).
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL hasMenu, DWORD exStyle);
// The client rectangle: (0, 0, client width, client height); FALSE for no window.
BOOL WINAPI GetClientRect(HWND handle, LPRECT rect);
// SM_CXSCREEN/SM_CYSCREEN: the screen size in pixels (the full-screen mode once one is set); 0
// otherwise.
int WINAPI GetSystemMetrics(int index);
// A window value: GWLP_USERDATA (pointer-sized), GWL_STYLE, GWL_EXSTYLE, GWLP_WNDPROC; 0 for
// others.
LONG_PTR WINAPI GetWindowLongPtrA(HWND handle, int index);
// Sets a window value and returns the previous one; 0 for no window or an unknown index.
LONG_PTR WINAPI SetWindowLongPtrA(HWND handle, int index, LONG_PTR value);
// The default handling: WM_CLOSE destroys the window, WM_PAINT validates it; every other message
// gives 0.
LRESULT WINAPI DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

// The message queue, fed by the display's events.
// Looks for a message (all windows for a null window; a zero range means every message), removing
// it with PM_REMOVE; FALSE when none waits. Never waits itself.
BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT first, UINT last, UINT removeFlags);
// Waits for and removes the next message; returns 0 for WM_QUIT (its wParam is the exit code), else
// non-zero.
BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT first, UINT last);
// Reports whether a key message would make characters; no character messages are generated here.
BOOL WINAPI TranslateMessage(const MSG* message);
// Calls the procedure of the message's window; 0 when the window is gone or null.
LRESULT WINAPI DispatchMessageA(const MSG* message);
// Queues WM_QUIT with the exit code; it is retrieved after the messages posted before it.
void WINAPI PostQuitMessage(int exitCode);
// Queues a message for a window (null: for the thread); FALSE for a window that does not exist.
BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure at once and returns its result; 0 for no window.
LRESULT WINAPI SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

// Mouse capture and cursor.
// Captures the mouse for the window (motion outside the client area still arrives); returns the
// previous one.
HWND WINAPI SetCapture(HWND handle);
// The window that has the capture, or null.
HWND WINAPI GetCapture();
// Releases the capture; TRUE.
BOOL WINAPI ReleaseCapture();
// Counts the cursor's display up (TRUE) or down (FALSE); hidden while the count is negative.
// Returns the count.
int WINAPI ShowCursor(BOOL show);

// Shows a modal message box with an OK button (no owner: none; a null caption: "Error"); returns
// IDOK. Without a display the caption and text go to standard error.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

#endif
