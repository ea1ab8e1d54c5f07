// TestWindow.cpp: the recording test window, its message pumping and the shell helper of the
// display tests.
#include "tests/platform/TestWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

#include "platform/linux/Sdl.h"
#include "tests/support/TimeScale.h"

static const char* const kClassName = "TestWindow";
// Windows sends some messages before WM_CREATE, when the window has no user data yet. The
// procedure falls back on this pointer to record them, and it is null outside the call.
static CTestWindow* creating = nullptr; // the object whose window is inside CreateWindowExA

void RegisterTestWindowClass()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = CTestWindow::Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    // The flag follows the result, so a failed registration is tried again by the next call.
    registered = RegisterClassA(&windowClass) != 0;
}

CTestWindow::CTestWindow(const char* title, int width, int height,
                         std::function<void(HWND)> onCreate)
    : onCreate(std::move(onCreate))
{
    RegisterTestWindowClass();
    RECT rect = {0, 0, width, height};
    // The rectangle grows outwards from the client area, so its left and top can turn negative.
    // With borders of 8, a width of 400 becomes -8 to 408, and right minus left gives 416.
    AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
    creating = this;
    window = CreateWindowExA(0, kClassName, title,
                             WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                             rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                             GetModuleHandleA(nullptr), this);
    creating = nullptr;
}

CTestWindow::~CTestWindow()
{
    if (IsWindow(window))
    {
        // Clearing the user data first sends the messages of the destruction straight to
        // DefWindowProcA, so they are not recorded in an object that is going away.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

LRESULT CALLBACK CTestWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CTestWindow* self = reinterpret_cast<CTestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_CREATE)
    {
        self = static_cast<CTestWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self)
        self = creating;
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    self->received.push_back({message, wParam, lParam});
    if (message == WM_CREATE)
    {
        // CreateWindowExA has not returned yet, so the handle is stored here for code in onCreate
        // that asks for Handle().
        self->window = window;
        if (self->onCreate)
            self->onCreate(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CTestWindow::Handle() const
{
    return window;
}

void PumpWaiting()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool PumpUntil(const std::function<bool()>& done, double seconds)
{
    Uint32 deadline = SDL_GetTicks() + static_cast<Uint32>(seconds * TestTimeScale() * 1000);
    // The condition is tested before the time, so one that already holds dispatches nothing, and
    // one met by the last pass still counts.
    while (!done())
    {
        // The macro compares the signed difference of the two tick counts, so the wait also works
        // when the 32-bit counter wraps.
        if (SDL_TICKS_PASSED(SDL_GetTicks(), deadline))
            return false;
        PumpWaiting();
        SDL_Delay(5);
    }
    return true;
}

bool CTestWindow::PumpUntil(const std::function<bool()>& done)
{
    // The leading :: picks the free function. Without it the member would call itself without end.
    return ::PumpUntil(done);
}

bool CTestWindow::ShowAndWaitForFocus()
{
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetForegroundWindow(window);
    return PumpUntil([&] { return SdlHasFocus(window); });
}

unsigned long CTestWindow::XWindowId() const
{
    SDL_SysWMinfo info;
    // SDL needs the caller's version in the structure before it will fill it in.
    SDL_VERSION(&info.version);
    SDL_Window* sdl = SdlWindowOf(window);
    // The x11 part of the union is valid only under the X11 driver, so other cases give 0.
    if (!sdl || !SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

std::vector<CRecordedMessage> CTestWindow::Messages(UINT message) const
{
    std::vector<CRecordedMessage> found;
    for (const CRecordedMessage& m : received)
        if (m.message == message)
            found.push_back(m);
    return found;
}

std::string RunCommand(const std::string& command, int* status)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
    {
        if (status)
            *status = -1;
        return output;
    }
    char buffer[256];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    // pclose waits for the command and returns its wait status, not the bare exit code: on Linux,
    // an exit with 1 reads as 256.
    int result = pclose(pipe);
    if (status)
        *status = result;
    return output;
}
