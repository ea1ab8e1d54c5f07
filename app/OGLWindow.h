// OGLWindow.h: the OpenGL window: its Win32 window, WGL context, palette, display mode, input
// object and events.
#pragma once

#include "platform/win32.h"

class CInput;

class COGLWindow
{
  public:
    // Opens the window (class "Engine") with its context and input; throws the text
    // "ERROR: Creating OpenGL Window!" as a const char* when the window cannot be created.
    COGLWindow(const char* title, bool fullScreen, int width, int height, int bits);

    // Event operations, in their fixed slot order; the defaults do nothing.
    virtual bool OnCreate() { return true; }
    virtual bool OnReserved1() { return true; }
    // Raised while the projection matrix is current and the perspective has just been set.
    virtual void OnSize() {}
    // Button positions are normalised: the centre is (0, 0) and the longer side spans -1 ... 1 at
    // the initial sensitivity.
    virtual void OnLButtonDown(float x, float y) { (void)x, (void)y; }
    virtual void OnRButtonDown(float x, float y) { (void)x, (void)y; }
    virtual void OnLButtonUp() {}
    virtual void OnRButtonUp() {}
    virtual void OnMouseMoveRel(int dx, int dy) { (void)dx, (void)dy; }
    virtual void OnMouseMove(int x, int y, int width, int height)
    {
        (void)x, (void)y, (void)width, (void)height;
    }
    virtual void OnMouseDragLeft(int x, int y, int dx, int dy)
    {
        (void)x, (void)y, (void)dx, (void)dy;
    }
    virtual void OnMouseDragRight(int x, int y, int dx, int dy)
    {
        (void)x, (void)y, (void)dx, (void)dy;
    }
    virtual void OnReserved11(int a, int b, int c) { (void)a, (void)b, (void)c; }
    virtual void OnReserved12(int a, int b, int c) { (void)a, (void)b, (void)c; }
    virtual void OnKeyUp(int virtualKey) { (void)virtualKey; }
    virtual void OnReserved14(int a) { (void)a; }
    virtual void OnKeyDown(int virtualKey) { (void)virtualKey; }
    virtual void OnReserved16(int a) { (void)a; }
    // Frees the input, releases the context and window if still held, restores the display and
    // cursor.
    virtual ~COGLWindow();

    COGLWindow(const COGLWindow&) = delete;
    COGLWindow& operator=(const COGLWindow&) = delete;

    // The procedure of the window class "Engine": routes messages to the bound window object.
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The WM_CREATE result: 0 when OnCreate succeeded, 1 when it failed.
    LRESULT CreateContext();
    void SetupPixelFormat();
    void SetupPalette();
    // Releases the context and palette, unbinds and destroys the window, restores the display mode.
    void Destroy();
    void BeginFullScreen(int width, int height, int bits);
    void EndFullScreen();
    // Viewport and a 54-degree perspective for the client size; a height of 0 counts as 1.
    void SetupProjection();
    void Paint();
    LRESULT OnQueryNewPalette();
    void OnPaletteChanged(HWND changingWindow);
    float NormalizeMouseX(LPARAM lParam);
    float NormalizeMouseY(LPARAM lParam);

    // Read by the engine, the polling and the controls.
    HWND hwnd;
    HDC hdc;
    HPALETTE palette;
    HGLRC hglrc; // null while no context is held
    int width;   // client width of the last non-minimising size message
    int height;
    int bits;         // colour depth of the full-screen mode
    int maxDimension; // the larger of width and height
    bool fullScreen;
    float mouseSensitivity; // degrees per unit of relative mouse motion; scales button positions
    bool inputReady;        // DirectInput is up: the devices are polled instead of the messages
    CInput* input;          // owned

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnActivateApp(bool active);
    void OnMouseMoveMessage(LPARAM lParam);
    void OnButtonDown(bool left, LPARAM lParam);
    void OnButtonUp(bool left);
};
