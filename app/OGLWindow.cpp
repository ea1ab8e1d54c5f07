// OGLWindow.cpp: window creation, the window procedure, the OpenGL context, palette, projection and
// display mode.
#include "app/OGLWindow.h"

#include "input/Input.h"
#include "platform/gl.h"

// The window procedure's mouse state is process-wide: there is exactly one window.
static bool leftButtonDown = false;
static bool rightButtonDown = false;
// Packed pointer position of the last button press or captured move; drag distances are measured
// from it.
static LPARAM lastMouseParam = 0;

// Device flags of the input set-up: the window asks for the keyboard and the mouse.
static const int kKeyboardAndMouse = 3;

// The members are set before the window exists because CreateWindowExA calls back into this
// object. OnCreate and OnSize raised during construction run this class's versions, since a
// derived class's overrides are not yet in force.
COGLWindow::COGLWindow(const char* title, bool fullScreen, int width, int height, int bits)
    : hwnd(NULL), hdc(NULL), palette(NULL), hglrc(NULL), width(width), height(height), bits(bits),
      maxDimension(0), fullScreen(fullScreen), mouseSensitivity(2.0f), inputReady(false),
      input(nullptr)
{
    DWORD style = fullScreen ? WS_POPUP : WS_OVERLAPPEDWINDOW;
    DWORD extendedStyle = fullScreen ? WS_EX_APPWINDOW : (WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
    RECT rectangle = {0, 0, width, height};
    // Grows the wanted client size by the borders and caption, so that the drawing area, not the
    // outer window, measures width by height.
    AdjustWindowRectEx(&rectangle, style, FALSE, extendedStyle);

    int windowWidth = rectangle.right - rectangle.left;
    int windowHeight = rectangle.bottom - rectangle.top;
    if (fullScreen)
    {
        // The mode changes before the metrics are read, so the window gets the size of the new
        // screen mode.
        BeginFullScreen(width, height, bits);
        windowWidth = GetSystemMetrics(SM_CXSCREEN);
        windowHeight = GetSystemMetrics(SM_CYSCREEN);
    }
    // WM_CREATE (context) and the first WM_SIZE (projection) arrive inside this call.
    hwnd = CreateWindowExA(0, "Engine", title, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                           windowWidth, windowHeight, NULL, NULL, GetModuleHandleA(NULL), this);
    if (!hwnd)
        throw "ERROR: Creating OpenGL Window!";

    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    mouseSensitivity = 2.0f;

    input = new CInput();
    // From here inputReady decides where input comes from: true means polling, false leaves keys
    // and mouse to the message handlers.
    inputReady = input->Initialize(hwnd, GetModuleHandleA(NULL), kKeyboardAndMouse);

    SetForegroundWindow(hwnd);
    SetCapture(hwnd);
    SetFocus(hwnd);
    // The devices are acquired once more now that the window is in the foreground.
    if (inputReady)
    {
        input->Acquire();
        input->Update();
    }
    // ShowCursor keeps a counter, so this call is balanced by the one in the destructor.
    ShowCursor(FALSE);
}

COGLWindow::~COGLWindow()
{
    delete input;
    input = nullptr;
    // A null hglrc shows that Destroy has already run, for example after WM_CLOSE, and the window
    // must not be destroyed twice.
    if (hglrc)
        Destroy();
    if (fullScreen)
        EndFullScreen();
    ShowCursor(TRUE);
}

// Finds the object through the window's user data, which is bound at WM_CREATE. Messages that
// Windows sends earlier, and those after Destroy has unbound the object, find null there and get
// the default handling.
LRESULT CALLBACK COGLWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    COGLWindow* window = reinterpret_cast<COGLWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (message == WM_CREATE)
    {
        window = static_cast<COGLWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
        window->hwnd = hwnd;
        return window->CreateContext();
    }
    if (!window)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    return window->HandleMessage(message, wParam, lParam);
}

// Cases that return end the message here; mouse cases break instead, so DefWindowProcA sees them
// as well.
LRESULT COGLWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_DESTROY:
    case WM_CLOSE:
    case WM_QUIT:
        Destroy();
        // The posted quit message ends the engine's loop with exit code 0.
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        // Minimising reports a size of 0 by 0; ignoring it keeps the last real size for the
        // projection and for re-entering full screen.
        if (wParam != SIZE_MINIMIZED)
        {
            // The client size is packed in two 16-bit halves: 0x02580320 is width 0x320 = 800 and
            // height 0x258 = 600.
            width = LOWORD(lParam);
            height = HIWORD(lParam);
            SetupProjection();
        }
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam != 0);
        return 0;
    // With DirectInput up the keys are polled; their messages end here.
    case WM_KEYDOWN:
        if (!inputReady)
            OnKeyDown(static_cast<int>(wParam));
        return 0;
    case WM_KEYUP:
        if (!inputReady)
            OnKeyUp(static_cast<int>(wParam));
        return 0;
    case WM_MOUSEMOVE:
        if (!inputReady)
            OnMouseMoveMessage(lParam);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (!inputReady)
            OnButtonDown(message == WM_LBUTTONDOWN, lParam);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (!inputReady)
            OnButtonUp(message == WM_LBUTTONUP);
        break;
    case WM_QUERYNEWPALETTE:
        return OnQueryNewPalette();
    case WM_PALETTECHANGED:
        OnPaletteChanged(reinterpret_cast<HWND>(wParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void COGLWindow::OnActivateApp(bool active)
{
    // Switching away minimises the window in both modes; full screen gives the desktop its mode
    // back.
    if (active)
    {
        // The display mode is set before the window is restored; on leaving, the window is
        // minimised before the desktop mode returns.
        if (fullScreen)
            BeginFullScreen(width, height, bits);
        ShowWindow(hwnd, SW_RESTORE);
        UpdateWindow(hwnd);
    }
    else
    {
        ShowWindow(hwnd, SW_MINIMIZE);
        UpdateWindow(hwnd);
        if (fullScreen)
            EndFullScreen();
    }
}

void COGLWindow::OnMouseMoveMessage(LPARAM lParam)
{
    // The words are unsigned here: a captured pointer left of or above the window gives large
    // values.
    int x = LOWORD(lParam);
    int y = HIWORD(lParam);
    // From a last position of (100, 50) to (103, 48) the drag is dx 3, dy -2.
    int dx = x - LOWORD(lastMouseParam);
    int dy = y - HIWORD(lastMouseParam);
    OnMouseMove(x, y, width, height);
    // OnMouseMove is raised for every move handled here, but drags only while this window holds
    // the capture.
    if (GetCapture() == hwnd)
    {
        if (leftButtonDown)
            OnMouseDragLeft(x, y, dx, dy);
        if (rightButtonDown)
            OnMouseDragRight(x, y, dx, dy);
        lastMouseParam = lParam;
    }
}

// The capture keeps moves coming when the pointer leaves the window during a drag. Storing the
// position makes the first drag distance start at this press.
void COGLWindow::OnButtonDown(bool left, LPARAM lParam)
{
    SetCapture(hwnd);
    (left ? leftButtonDown : rightButtonDown) = true;
    lastMouseParam = lParam;
    if (left)
        OnLButtonDown(NormalizeMouseX(lParam), NormalizeMouseY(lParam));
    else
        OnRButtonDown(NormalizeMouseX(lParam), NormalizeMouseY(lParam));
}

void COGLWindow::OnButtonUp(bool left)
{
    // The capture is kept while the other button is still down, so that its drag goes on.
    bool otherDown = left ? rightButtonDown : leftButtonDown;
    if (GetCapture() == hwnd && !otherDown)
        ReleaseCapture();
    if (left)
    {
        leftButtonDown = false;
        OnLButtonUp();
    }
    else
    {
        rightButtonDown = false;
        OnRButtonUp();
    }
}

// The order is fixed: a WGL context can only be created on a device context whose pixel format is
// set, and the palette depends on the format chosen. The context is made current before OnCreate
// so that an override may use OpenGL.
LRESULT COGLWindow::CreateContext()
{
    hdc = GetDC(hwnd);
    SetupPixelFormat();
    SetupPalette();
    hglrc = wglCreateContext(hdc);
    wglMakeCurrent(hdc, hglrc);
    return OnCreate() ? 0 : 1;
}

void COGLWindow::SetupPixelFormat()
{
    PIXELFORMATDESCRIPTOR descriptor = {};
    descriptor.nSize = 40;
    descriptor.nVersion = 1;
    // Double buffering is asked for because each frame ends with SwapBuffers.
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    // Always 16-bit colour, whatever the full-screen depth.
    descriptor.cColorBits = 16;
    descriptor.cDepthBits = 16;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    // Windows returns the closest format it has, so the result may differ from the request;
    // SetupPalette therefore reads the actual format back.
    int format = ChoosePixelFormat(hdc, &descriptor);
    SetPixelFormat(hdc, format, &descriptor);
}

// One channel's palette intensity; a channel without bits stays dark instead of dividing by zero.
static BYTE PaletteChannel(int index, int shift, int bitCount)
{
    // With 3 bits at shift 5, index 160 gives 5 out of a mask of 7, and 5 * 255 / 7 is 182.
    int mask = (1 << bitCount) - 1;
    if (mask == 0)
        return 0;
    return static_cast<BYTE>(((index >> shift) & mask) * 255 / mask);
}

// Builds a palette whose entry i holds the colour that pixel value i stands for in the format's
// own bit layout. Formats that need no palette leave the member null, and the palette messages
// then do nothing.
void COGLWindow::SetupPalette()
{
    PIXELFORMATDESCRIPTOR descriptor = {};
    DescribePixelFormat(hdc, GetPixelFormat(hdc), 40, &descriptor);
    if (!(descriptor.dwFlags & PFD_NEED_PALETTE))
        return;

    // Palette formats are 8-bit at most; a larger depth would overflow the entry count.
    int colourBits = descriptor.cColorBits < 8 ? descriptor.cColorBits : 8;
    int count = 1 << colourBits;
    // LOGPALETTE's 8 bytes already include one entry, so 256 colours take 1032 bytes with one
    // entry to spare.
    LOGPALETTE* buffer = static_cast<LOGPALETTE*>(LocalAlloc(LMEM_ZEROINIT, 8 + 4 * count));
    if (!buffer)
        return;
    buffer->palVersion = 0x300;
    buffer->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i)
    {
        buffer->palPalEntry[i].peRed = PaletteChannel(i, descriptor.cRedShift, descriptor.cRedBits);
        buffer->palPalEntry[i].peGreen =
            PaletteChannel(i, descriptor.cGreenShift, descriptor.cGreenBits);
        buffer->palPalEntry[i].peBlue =
            PaletteChannel(i, descriptor.cBlueShift, descriptor.cBlueBits);
        buffer->palPalEntry[i].peFlags = 0;
    }
    palette = CreatePalette(buffer);
    LocalFree(buffer);
    if (palette)
    {
        HPALETTE previous = SelectPalette(hdc, palette, FALSE);
        DeleteObject(previous);
        RealizePalette(hdc);
    }
}

LRESULT COGLWindow::OnQueryNewPalette()
{
    if (!hglrc || !palette)
        return FALSE;
    wglMakeCurrent(hdc, hglrc);
    // Resets the palette's mapping so that RealizePalette maps its colours to the system palette
    // afresh.
    UnrealizeObject(palette);
    SelectPalette(hdc, palette, FALSE);
    RealizePalette(hdc);
    return TRUE;
}

void COGLWindow::OnPaletteChanged(HWND changingWindow)
{
    // Realising a palette can itself raise this message, so the window's own changes are skipped
    // to avoid an endless round.
    if (!hglrc || !palette || changingWindow == hwnd)
        return;
    wglMakeCurrent(hdc, hglrc);
    UnrealizeObject(palette);
    SelectPalette(hdc, palette, FALSE);
    RealizePalette(hdc);
}

void COGLWindow::SetupProjection()
{
    // Set even without a context, because the button positions are divided by it.
    maxDimension = width > height ? width : height;
    if (!hglrc)
        return;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A squashed window (height 0) keeps a finite aspect ratio.
    double aspect = static_cast<double>(width) / (height > 0 ? height : 1);
    // The angle is vertical: 800 by 600 gives an aspect of 1.333 and a wider horizontal view.
    // Depths outside 0.1 to 200 are clipped.
    gluPerspective(54.0, aspect, 0.1f, 200.0);
    OnSize();
    // PrepareFrame loads the identity without choosing a matrix, so modelview must be left current
    // or the projection would be wiped.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Draws nothing, as the frame loop does the drawing. BeginPaint marks the window as valid; without
// it WM_PAINT would keep coming and the message loop would not run empty.
void COGLWindow::Paint()
{
    PAINTSTRUCT paint;
    BeginPaint(hwnd, &paint);
    EndPaint(hwnd, &paint);
}

void COGLWindow::Destroy()
{
    if (hglrc)
    {
        // The context is released from the thread before it is deleted.
        wglMakeCurrent(hdc, NULL);
        wglDeleteContext(hglrc);
        hglrc = NULL;
    }
    if (palette)
    {
        DeleteObject(palette);
        palette = NULL;
    }
    // Unbound first, so the WM_DESTROY that follows goes to DefWindowProcA.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
    EndFullScreen();
}

void COGLWindow::BeginFullScreen(int width, int height, int bits)
{
    DEVMODEA mode = {};
    mode.dmSize = 148;
    // Only the fields flagged here are read from the structure; the refresh rate is left to the
    // system.
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = bits;
    ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
}

void COGLWindow::EndFullScreen()
{
    // A null mode returns to the display settings stored in the registry.
    ChangeDisplaySettingsA(NULL, 0);
}

float COGLWindow::NormalizeMouseX(LPARAM lParam)
{
    // The words are signed here, so positions left of the window are negative.
    int x = static_cast<SHORT>(LOWORD(lParam));
    // In an 800 by 600 window at sensitivity 2, x = 600 gives 200 * 2 / 800 = 0.5 and x = 0 gives
    // -1.
    return static_cast<float>((x - width / 2) * static_cast<double>(mouseSensitivity) /
                              maxDimension);
}

float COGLWindow::NormalizeMouseY(LPARAM lParam)
{
    int y = static_cast<SHORT>(HIWORD(lParam));
    // Divided by the longer side as well, so both axes share one scale: at 800 by 600, y = 0 gives
    // -0.75. Values grow downwards.
    return static_cast<float>((y - height / 2) * static_cast<double>(mouseSensitivity) /
                              maxDimension);
}
