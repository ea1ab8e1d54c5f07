// Seams.cpp: the test build of the program: before main runs, it sets the platform seam that
// OPENGL_GAME_TEST_SEAM names, so the tests can reach the program's failure paths, and it logs every
// message box (owner, caption, text) to standard error before showing it for real.
#include "platform/DirectInputSeam.h"
#include "platform/DirectMusicSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/win32.h"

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
    for (const auto& step : kSoundSteps)
        if (std::strcmp(seam, step.name) == 0)
            DirectMusicSeamFail(step.step, true);
    return true;
}

static const bool seamSet = SetSeam();
