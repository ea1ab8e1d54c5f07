// Seams.cpp: the test build of the program: before main runs, it sets the platform seam that
// OPENGL_GAME_TEST_SEAM names, so the tests can reach the program's failure paths, and it logs every
// message box (owner, caption, text) to standard error before showing it for real. The "frame-log" seam
// checks glGetError after every frame and logs the frame count and the errors seen once a second.
#include "platform/DirectInputSeam.h"
#include "platform/DirectMusicSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/gl.h"
#include "platform/win32.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static int LogAndShow(HWND owner, const char* text, const char* caption, UINT type)
{
    std::fprintf(stderr, "message box: owner %s, caption \"%s\", text \"%s\"\n", owner ? "window" : "none",
                 caption ? caption : "(default)", text ? text : "");
    // The hook steps aside while the real box is shown.
    PlatformSetMessageBoxHook(nullptr);
    int answer = MessageBoxA(owner, text, caption, type);
    PlatformSetMessageBoxHook(LogAndShow);
    return answer;
}

static bool frameLog = false;

// The frame counter and the GL errors of the frame-log seam.
static long long frames = 0;
static long long glErrors = 0;
static std::chrono::steady_clock::time_point lastLog;

// Counts the frame, drains glGetError (logging the first errors by code) and logs once a second.
static void LogFrame()
{
    ++frames;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        if (++glErrors <= 10)
            std::fprintf(stderr, "frame-log: gl error 0x%04x in frame %lld\n", unsigned(error), frames);
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    if (now - lastLog >= std::chrono::seconds(1))
    {
        lastLog = now;
        std::fprintf(stderr, "frame-log: frames %lld gl-errors %lld\n", frames, glErrors);
        std::fflush(stderr);
    }
}

// The link replaces the engine's calls of SwapBuffers with this one (ld --wrap on its C++ name), so the test
// build sees every frame end without a change to the engine.
extern "C" BOOL __real__Z11SwapBuffersP5HDC__(HDC dc);
extern "C" BOOL __wrap__Z11SwapBuffersP5HDC__(HDC dc)
{
    if (frameLog)
        LogFrame();
    return __real__Z11SwapBuffersP5HDC__(dc);
}

static bool SetSeam()
{
    static const struct
    {
        const char* name;
        EDirectMusicStep step;
    } kSoundSteps[] = {
        {"no-loader", DMSTEP_CREATE_LOADER},     {"no-performance", DMSTEP_CREATE_PERFORMANCE},
        {"no-audiopath", DMSTEP_CREATE_AUDIOPATH}, {"no-listener", DMSTEP_GET_LISTENER},
    };
    PlatformSetMessageBoxHook(LogAndShow);
    const char* seam = std::getenv("OPENGL_GAME_TEST_SEAM");
    if (!seam)
        return false;
    if (std::strcmp(seam, "no-dinput") == 0)
        DirectInputSeamFailCreate(true);
    if (std::strcmp(seam, "frame-log") == 0)
        frameLog = true;
    for (const auto& step : kSoundSteps)
        if (std::strcmp(seam, step.name) == 0)
            DirectMusicSeamFail(step.step, true);
    return true;
}

static const bool seamSet = SetSeam();
