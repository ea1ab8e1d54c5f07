// WinMain.cpp: program start-up and shutdown: COM, the window class "Engine", the engine's run and
// the exit code.
#include "app/WinMain.h"

#include <cstdio>
#include <new>

#include "app/AppEngine.h"
#include "platform/com.h"

#ifdef _WIN32
// Where the program's lines on standard error (a refused file, memory that ran out) go. A GUI
// program started from a console gets no standard error unless the console redirected it, so the
// lines would go nowhere: they go to that console instead. Without a console parent none opens,
// and a standard error handed over (redirected, or Wine's from the shell) is kept.
static void UseParentConsoleForErrors()
{
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    bool handedOver = error != NULL && error != INVALID_HANDLE_VALUE;
    if (!handedOver && AttachConsole(ATTACH_PARENT_PROCESS))
    {
        // The stream has no descriptor then (-2), and Wine's C run-time reopens only a stream
        // that has one: it gets the standard one first.
        if (_fileno(stderr) < 0)
            stderr->_file = 2;
        std::freopen("CONOUT$", "w", stderr);
    }
    // Not fully buffered, as C has standard error (Wine's run-time buffers a pipe or a file): a
    // line arrives when it is written, and a crash does not lose it.
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}
#endif

bool RegisterWindowClass(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.style = 0;
    windowClass.lpfnWndProc = COGLWindow::WndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = NULL;
    windowClass.hCursor = LoadCursorA(NULL, IDC_ARROW);
    windowClass.hbrBackground = NULL;
    windowClass.lpszMenuName = NULL;
    windowClass.lpszClassName = "Engine";
    return RegisterClassA(&windowClass) != 0;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
#ifdef _WIN32
    UseParentConsoleForErrors();
#endif
    CoInitialize(NULL);
    if (!RegisterWindowClass(instance))
    {
        MessageBoxA(NULL, "Failed to register window class", "Error", MB_OK);
        CoUninitialize();
        return kExitWindowFailed;
    }

    CAppEngine* engine = nullptr;
    int result = 0;
    try
    {
        engine = new CAppEngine("OpenGL Game", false, 800, 600, 16);
        // A world whose sound could not be set up has told the user so; the program ends without a
        // frame.
        result = engine->CanRun() ? engine->Run() : kExitSoundFailed;
        delete engine;
    }
    catch (const char* text)
    {
        MessageBoxA(NULL, text, NULL, MB_OK);
        delete engine;
        CoUninitialize();
        return kExitWindowFailed;
    }
    catch (const std::bad_alloc&)
    {
        // Memory ran out while the engine was built (the unwinding has already released what was
        // built) or while it ran: end as a start that failed, with a line rather than an abort.
        std::fputs(engine ? "OpenGL Game: out of memory while running; the program ends\n"
                          : "OpenGL Game: out of memory while starting; the program ends\n",
                   stderr);
        delete engine;
        CoUninitialize();
        return kExitWindowFailed;
    }
    CoUninitialize();
    return result;
}
