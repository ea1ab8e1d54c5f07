// WindowTest.cpp: window classes, creation and its messages, sizes, showing, destruction and the
// OpenGL surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/OGLWindow.h"
#include "app/WinMain.h"
#include "platform/win32.h" // before gl.h, which would define APIENTRY first
#include "platform/gl.h"
#include "platform/linux/Sdl.h"
#include "tests/platform/TestWindow.h"

// Exercises windows, OpenGL surfaces, palettes, display modes and the cursor through Win32 calls,
// and checks the results against recorded messages, SDL's view of the window and what the X tools
// see on the screen. Many tests make a CTestWindow, clear its list of received messages, make a
// few calls and compare what arrived since, so the clear has to follow any showing that is not
// itself under test. Tests that need their own window procedure register a class and call
// CreateWindowExA directly, while the OpenGL tests get a COGLWindow from EngineWindow. The
// display-mode tests change the screen that the whole process sees, so they put the mode back
// before they end.
static LRESULT CALLBACK PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(WindowClass, SecondRegistrationOfANameFails)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PlainProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "Engine";
    EXPECT_NE(windowClass.hInstance, nullptr);
    EXPECT_NE(windowClass.hCursor, nullptr);
    EXPECT_NE(RegisterClassA(&windowClass), 0);
    EXPECT_EQ(RegisterClassA(&windowClass), 0);
    // Takes the class away again, so the name is free for whatever registers it next in the same
    // process.
    EXPECT_TRUE(UnregisterClassA("Engine", windowClass.hInstance));
}

TEST(Window, CreationSendsCreateThenSizeBeforeReturning)
{
    CTestWindow window("OpenGL Game", 800, 600);
    ASSERT_NE(window.Handle(), nullptr);
    // Asserted rather than expected, because received[0] is read next and an empty list would be
    // read out of bounds.
    ASSERT_GE(window.received.size(), 2u);
    EXPECT_EQ(window.received[0].message, WM_CREATE);
    const std::vector<CRecordedMessage> sizes = window.Messages(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_RESTORED));
    // WM_SIZE packs the client size into one value, the width in the low word and the height in
    // the high word: 800 x 600 arrives as 600 * 65536 + 800 = 39322400.
    EXPECT_EQ(LOWORD(sizes[0].lParam), 800);
    EXPECT_EQ(HIWORD(sizes[0].lParam), 600);
    RECT client;
    ASSERT_TRUE(GetClientRect(window.Handle(), &client));
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    int width = 0, height = 0;
    // The same size is asked of SDL, so that the message, the Win32 rectangle and the real window
    // have to agree.
    SDL_GetWindowSize(SdlWindowOf(window.Handle()), &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
}

TEST(Window, CreationParameterArrivesWithCreate)
{
    // Static because a lambda converts to a plain window procedure only when it captures nothing;
    // it can still reach a static local.
    static void* seen = nullptr;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT
    {
        // The CREATESTRUCTA is read while the message is being handled, and only the caller's
        // pointer is kept from it.
        if (message == WM_CREATE)
            seen = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
        return DefWindowProcA(window, message, wParam, lParam);
    };
    windowClass.lpszClassName = "ParameterWindow";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    int object = 0;
    HWND window = CreateWindowExA(0, "ParameterWindow", "p", WS_POPUP, 0, 0, 64, 64, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), &object);
    ASSERT_NE(window, nullptr);
    // The last argument of CreateWindowExA has to come through as the same address; the int behind
    // it is never read.
    EXPECT_EQ(seen, &object);
    DestroyWindow(window);
}

TEST(Window, TitleIsTheWindowName)
{
    CTestWindow window("Title Check 7", 320, 200);
    // The X tools below look at the window from other processes, so it has to be shown before they
    // run.
    ASSERT_TRUE(window.ShowAndWaitForFocus());
    std::string id = std::to_string(window.XWindowId());
    std::string name = RunCommand("xdotool getwindowname " + id);
    // The command's output is compared whole, including the newline that xdotool prints after the
    // name.
    EXPECT_EQ(name, "Title Check 7\n");
    std::string found = RunCommand("xdotool search --name 'Title Check 7'");
    // The search may list several windows, one id to a line, so it is enough that this window's id
    // is among them.
    EXPECT_NE(found.find(id), std::string::npos) << found;
}

// What the window procedure below answers to WM_CREATE. It has to be set before CreateWindowExA,
// since the message is sent inside that call.
static LRESULT createAnswer = 0;

TEST(Window, CreateAnswerDecidesCreation)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT
    {
        return message == WM_CREATE ? createAnswer
                                    : DefWindowProcA(window, message, wParam, lParam);
    };
    windowClass.lpszClassName = "AnswerWindow";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    // Only -1 refuses the window; Win32 takes any other answer as success.
    const struct
    {
        LRESULT answer;
        bool created;
    } cases[] = {{0, true}, {1, true}, {-1, false}};
    for (const auto& c : cases)
    {
        // One registered class serves all three cases, because the procedure reads the answer anew
        // for each window.
        createAnswer = c.answer;
        HWND window = CreateWindowExA(0, "AnswerWindow", "a", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                      nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(window != nullptr, c.created) << "answer " << c.answer;
        // Only a window that was made is destroyed; the refused case leaves a null handle.
        if (window)
            DestroyWindow(window);
    }
}

TEST(Window, UnknownClassGivesNoWindow)
{
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
}

TEST(Window, AdjustedRectangleFramesOverlappedWindowsOnly)
{
    RECT overlapped = {0, 0, 800, 600};
    // The rectangle goes in as the wanted client area and comes back as the whole window's, so a
    // frame pushes the left and top below zero and the right and bottom past 800 and 600.
    ASSERT_TRUE(AdjustWindowRectEx(&overlapped, WS_OVERLAPPEDWINDOW, FALSE,
                                   WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));
    EXPECT_LT(overlapped.left, 0);
    EXPECT_LT(overlapped.top, 0);
    EXPECT_GT(overlapped.right, 800);
    EXPECT_GT(overlapped.bottom, 600);
    RECT popup = {0, 0, 800, 600};
    // A popup has no frame or title bar, so its window rectangle equals its client rectangle and
    // nothing may move.
    ASSERT_TRUE(AdjustWindowRectEx(&popup, WS_POPUP, FALSE, WS_EX_APPWINDOW));
    EXPECT_EQ(popup.left, 0);
    EXPECT_EQ(popup.top, 0);
    EXPECT_EQ(popup.right, 800);
    EXPECT_EQ(popup.bottom, 600);
}

TEST(Window, MinimiseAndRestoreSendSizes)
{
    CTestWindow window("sizes", 400, 300);
    ASSERT_TRUE(window.ShowAndWaitForFocus());
    // Drops the messages of the creation and the first showing, so that the two sizes counted
    // below come from minimising and restoring alone.
    window.received.clear();
    ShowWindow(window.Handle(), SW_MINIMIZE);
    ShowWindow(window.Handle(), SW_RESTORE);
    std::vector<CRecordedMessage> sizes = window.Messages(WM_SIZE);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
    EXPECT_EQ(sizes[1].wParam, static_cast<WPARAM>(SIZE_RESTORED));
    // The restored message carries the size from before the minimising, 400 x 300, which shows
    // that the window did not lose it.
    EXPECT_EQ(LOWORD(sizes[1].lParam), 400);
    EXPECT_EQ(HIWORD(sizes[1].lParam), 300);
}

// A minimised window has no client area to paint: nothing is due until it is restored, which makes
// a paint due again. The window starts hidden, so showing it minimised is its first showing.
TEST(Window, MinimisedHasNothingToPaintUntilRestored)
{
    CTestWindow window("minimised", 100, 100);
    struct SStep
    {
        int command;
        size_t paints; // WM_PAINT messages that UpdateWindow sends after the command
    };
    // The steps build on each other. SW_SHOW on a minimised window leaves it minimised, so the
    // fourth step still paints nothing, and SW_SHOWNORMAL in the fifth restores it and makes one
    // paint due.
    const SStep steps[] = {
        {SW_SHOWMINIMIZED, 0}, {SW_RESTORE, 1}, {SW_MINIMIZE, 0}, {SW_SHOW, 0}, {SW_SHOWNORMAL, 1}};
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.command);
        // Cleared for each step, so the count is of this step's paints and not of the sum so far.
        window.received.clear();
        ShowWindow(window.Handle(), step.command);
        UpdateWindow(window.Handle());
        EXPECT_EQ(window.Messages(WM_PAINT).size(), step.paints);
    }
}

TEST(Window, UpdateSendsPaintUntilPainted)
{
    CTestWindow window("paint", 100, 100);
    // A hidden window has nothing to paint, so it is shown first; the clear after it drops
    // whatever the showing sent.
    ShowWindow(window.Handle(), SW_SHOW);
    window.received.clear();
    UpdateWindow(window.Handle()); // DefWindowProcA paints, so the second call has nothing to do
    UpdateWindow(window.Handle());
    EXPECT_EQ(window.Messages(WM_PAINT).size(), 1u);
}

TEST(Window, DestroySendsDestroyAndEndsTheHandle)
{
    CTestWindow window("destroy", 100, 100);
    // Kept in a local, because the checks below go on using the handle after its window has gone.
    HWND handle = window.Handle();
    ASSERT_TRUE(IsWindow(handle));
    window.received.clear();
    SendMessageA(handle, WM_CLOSE, 0, 0); // the default handling of a close destroys
    EXPECT_FALSE(IsWindow(handle));
    // Exactly two messages: the close itself, and the WM_DESTROY that DestroyWindow sends from
    // within its default handling.
    ASSERT_EQ(window.received.size(), 2u);
    EXPECT_EQ(window.received[0].message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(window.received[1].message, static_cast<UINT>(WM_DESTROY));
    // A dead handle is refused and not followed: a second destroy fails, and its user data reads
    // as 0.
    EXPECT_FALSE(DestroyWindow(handle));
    EXPECT_EQ(GetWindowLongPtrA(handle, GWLP_USERDATA), 0);
}

TEST(Window, UserDataHoldsAWholePointer)
{
    CTestWindow window("user", 100, 100);
    // The mask fits the value to the pointer size. With 64-bit pointers it changes nothing, and
    // with 32-bit ones it leaves 0x0ABCDEF0. On a 64-bit build, storage that kept only 32 bits
    // would lose the upper digits and fail the comparison below.
    LONG_PTR value =
        static_cast<LONG_PTR>(0x12345678ABCDEF0LL & static_cast<long long>(INTPTR_MAX));
    LONG_PTR previous = SetWindowLongPtrA(window.Handle(), GWL_USERDATA, value);
    // The slot held the address of the CTestWindow, put there when the window was made.
    // GWL_USERDATA here and GWLP_USERDATA below have to name the same slot.
    EXPECT_EQ(previous, reinterpret_cast<LONG_PTR>(&window));
    EXPECT_EQ(GetWindowLongPtrA(window.Handle(), GWLP_USERDATA), value);
    // The test value is no object's address, so it is taken out before the window is destroyed and
    // its last messages are sent.
    SetWindowLongPtrA(window.Handle(), GWLP_USERDATA, 0);
}

TEST(Window, ScreenSizeIsTheDisplays)
{
    // The size of the Xvfb screen that the test program starts for itself, 1024 x 768; the two
    // have to change together.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
}

// The engine's own window: inside CreateWindowExA its WM_CREATE asks for the engine's pixel format,
// makes a context and makes it current.
static std::unique_ptr<COGLWindow> EngineWindow(const char* title, int width, int height)
{
    RegisterWindowClass(GetModuleHandleA(nullptr)); // refused harmlessly when already registered
    return std::make_unique<COGLWindow>(title, false, width, height, 16);
}

TEST(OpenGlSurface, ClosestFormatToTheEnginesRequest)
{
    std::unique_ptr<COGLWindow> window = EngineWindow("format", 200, 100);
    const int format = GetPixelFormat(window->hdc);
    ASSERT_GT(format, 0);
    PIXELFORMATDESCRIPTOR d = {};
    // The 40 is the size in bytes of a PIXELFORMATDESCRIPTOR, which nSize has to repeat below.
    ASSERT_NE(DescribePixelFormat(window->hdc, format, 40, &d), 0);
    // The engine asks for 16-bit RGBA colour and a 16-bit depth buffer, double-buffered, drawn to
    // a window with OpenGL: the closest format has those, the colour perhaps deeper.
    EXPECT_EQ(d.nSize, 40);
    EXPECT_TRUE(d.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_TRUE(d.dwFlags & PFD_SUPPORT_OPENGL);
    EXPECT_TRUE(d.dwFlags & PFD_DRAW_TO_WINDOW);
    EXPECT_FALSE(d.dwFlags & PFD_NEED_PALETTE);
    EXPECT_EQ(d.iPixelType, PFD_TYPE_RGBA);
    EXPECT_GE(d.cColorBits, 16);
    EXPECT_EQ(d.cDepthBits, 16);
    // The three channels have to add up to the colour depth, such as 8 + 8 + 8 = 24 or 5 + 6 + 5 =
    // 16; alpha bits are not counted in it.
    EXPECT_EQ(d.cRedBits + d.cGreenBits + d.cBlueBits, d.cColorBits);
    // Red lies above green and green above blue in a pixel, as with shifts of 16, 8 and 0.
    EXPECT_GT(d.cRedShift, d.cGreenShift);
    EXPECT_GT(d.cGreenShift, d.cBlueShift);
    // The format is fixed once.
    EXPECT_FALSE(SetPixelFormat(window->hdc, format, &d));
    EXPECT_EQ(wglGetCurrentContext(), window->hglrc);
    // A null context releases the current one. The window's own is then made current again, so the
    // window is destroyed in the state it was made in.
    EXPECT_TRUE(wglMakeCurrent(window->hdc, nullptr));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_TRUE(wglMakeCurrent(window->hdc, window->hglrc));
}

TEST(OpenGlSurface, ContextNeedsAPixelFormat)
{
    CTestWindow window("no format", 100, 100);
    // Nothing has set a pixel format on this window, so there can be neither a context nor a
    // buffer to swap.
    EXPECT_EQ(wglCreateContext(GetDC(window.Handle())), nullptr);
    EXPECT_FALSE(SwapBuffers(GetDC(window.Handle())));
}

TEST(OpenGlSurface, ClearedColourShowsOnScreenAfterSwap)
{
    std::unique_ptr<COGLWindow> window = EngineWindow("GL Clear", 160, 120);
    ASSERT_NE(window->hglrc, nullptr);
    // Shown and focused, the window is on the screen: a swap before that shows nothing.
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == window->hwnd; }));
    // The anchors keep out windows whose names merely contain the title, and head leaves one id
    // followed by a newline.
    const std::string id = RunCommand("xdotool search --name '^GL Clear$' | head -1");
    ASSERT_FALSE(id.empty());
    // In 8 bits a channel, 1.0 becomes 255 and 0.5 becomes 127.5, rounded to 128, hence the
    // (255,128,0) looked for below.
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    ASSERT_TRUE(SwapBuffers(window->hdc));
    // The picture is read until the swap has reached the X server (which the pumping flushes to),
    // not after a fixed wait; a frame that never shows fails after five seconds.
    std::string pixel;
    // The result is not used, as the expectation after it checks the last pixel read and prints it
    // on failure.
    PumpUntil(
        [&]
        {
            // Cuts the newline off the id, then reads the one pixel at 80,60, the middle of the
            // 160 x 120 window, as text with 8 bits a channel.
            pixel = RunCommand("import -window " + id.substr(0, id.size() - 1) +
                               " -crop 1x1+80+60 +repage -depth 8 txt:-");
            return pixel.find("(255,128,0)") != std::string::npos;
        });
    EXPECT_NE(pixel.find("(255,128,0)"), std::string::npos) << pixel;
}

TEST(Palette, CreateSelectAndDelete)
{
    CTestWindow window("palette", 100, 100);
    HDC dc = GetDC(window.Handle());
    // A LOGPALETTE is 8 bytes with its first entry included and each further entry takes 4, so
    // these 24 bytes have room for the four entries used and one more.
    LOGPALETTE* logical = static_cast<LOGPALETTE*>(LocalAlloc(LMEM_ZEROINIT, 8 + 4 * 4));
    ASSERT_NE(logical, nullptr);
    EXPECT_EQ(logical->palPalEntry[3].peBlue, 0);
    logical->palVersion = 0x300;
    logical->palNumEntries = 4;
    HPALETTE palette = CreatePalette(logical);
    // Freed before the palette is used, so the palette cannot depend on this memory.
    LocalFree(logical);
    ASSERT_NE(palette, nullptr);
    // SelectPalette answers what was selected before: nothing the first time, then the palette
    // itself.
    EXPECT_EQ(SelectPalette(dc, palette, FALSE), nullptr);
    EXPECT_EQ(SelectPalette(dc, palette, FALSE), palette);
    EXPECT_TRUE(UnrealizeObject(palette));
    RealizePalette(dc);
    EXPECT_TRUE(DeleteObject(palette));
    // Deleting ends the handle, so a second delete and a later unrealize both have to fail.
    EXPECT_FALSE(DeleteObject(palette));
    EXPECT_FALSE(UnrealizeObject(palette));
}

// Each window's device context holds its own selection; a deleted palette is selected nowhere
// after, so no later selection hands it back; selecting no palette is allowed.
TEST(Palette, SelectedIntoOneWindowAndGoneEverywhereWhenDeleted)
{
    CTestWindow first("first", 100, 100);
    CTestWindow second("second", 100, 100);
    HDC one = GetDC(first.Handle()), two = GetDC(second.Handle());
    LOGPALETTE logical = {0x300, 1, {{1, 2, 3, 0}}};
    // Both come from the same description, so the checks below can tell them apart only by handle.
    HPALETTE a = CreatePalette(&logical), b = CreatePalette(&logical);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    struct SStep
    {
        const char* what;
        HDC dc;
        HPALETTE selected;
        HPALETTE before; // what SelectPalette answers
    };
    // The order matters, as each answer is what an earlier step left in that context. At the end
    // the first window holds b and the second holds a.
    const SStep steps[] = {
        {"a into the first", one, a, nullptr},    {"b into the second", two, b, nullptr},
        {"b into the first", one, b, a},          {"a into the second", two, a, b},
        {"none into the first", one, nullptr, b}, {"b into the first again", one, b, nullptr},
    };
    for (const SStep& step : steps)
        EXPECT_EQ(SelectPalette(step.dc, step.selected, FALSE), step.before) << step.what;
    // Deleted while the second window still has it selected, which is the case that the next line
    // checks.
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_EQ(SelectPalette(two, b, FALSE), nullptr) << "the deleted a was still selected";
    EXPECT_EQ(SelectPalette(two, a, FALSE), nullptr) << "the deleted a was selected";
    EXPECT_EQ(SelectPalette(two, b, FALSE), b) << "a refused selection changed the selection";
    EXPECT_TRUE(DeleteObject(b));
}

TEST(DisplayMode, FullScreenAndBack)
{
    CTestWindow window("mode", 320, 240);
    DEVMODEA mode = {};
    mode.dmSize = 148;
    // Names the fields that are filled in; the depth, width and height count only because their
    // flags are set here.
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = 800;
    mode.dmPelsHeight = 600;
    mode.dmBitsPerPel = 16;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    SDL_Window* sdl = SdlWindowOf(window.Handle());
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN);
    // The system sizes its full-screen window by the screen in the new mode.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    // A null mode asks for the desktop's own mode again. Without it the tests that follow in this
    // process would find an 800 x 600 screen.
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

TEST(DisplayMode, ModeAskedBeforeTheWindowAppliesToIt)
{
    DEVMODEA mode = {};
    mode.dmSize = 148;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = 800;
    mode.dmPelsHeight = 600;
    mode.dmBitsPerPel = 16;
    // Asked while this test has no window, so the mode has to be remembered until one is made.
    ASSERT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    CTestWindow window("late mode", 320, 240);
    EXPECT_TRUE(SDL_GetWindowFlags(SdlWindowOf(window.Handle())) & SDL_WINDOW_FULLSCREEN);
    ChangeDisplaySettingsA(nullptr, 0);
    DEVMODEA tooShort = mode;
    // A structure said to be 64 bytes long ends before its depth, width and height fields, so the
    // mode is refused although the values are in place.
    tooShort.dmSize = 64;
    EXPECT_EQ(ChangeDisplaySettingsA(&tooShort, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
}

TEST(Cursor, HiddenWhileTheDisplayCountIsNegative)
{
    CTestWindow window("cursor", 100, 100);
    // The count starts at 0, TRUE adds one and FALSE takes one off, and the cursor shows from 0
    // upwards. The steps run through -1, -2, -1, 0, 1 and 0, so one TRUE after two hides is not
    // enough, and the count ends where it began.
    const struct
    {
        BOOL show;
        int count;
        int state;
    } steps[] = {{FALSE, -1, SDL_DISABLE}, {FALSE, -2, SDL_DISABLE}, {TRUE, -1, SDL_DISABLE},
                 {TRUE, 0, SDL_ENABLE},    {TRUE, 1, SDL_ENABLE},    {FALSE, 0, SDL_ENABLE}};
    for (const auto& step : steps)
    {
        EXPECT_EQ(ShowCursor(step.show), step.count);
        // SDL_QUERY reads the state without changing it.
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), step.state) << step.count;
    }
}
