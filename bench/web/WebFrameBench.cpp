// WebFrameBench.cpp: the frame benchmark's legs on the page: the program's engine with the camera
// put at the leg the address names (?leg=NAME, by default the start view) and steered as
// bench_frame steers it, one frame of 1/60 s at each of the browser's animation frames, until
// Escape.
#include <emscripten.h>

#include <cstdio>
#include <vector>

#include "app/AppEngine.h"
#include "app/WinMain.h"
#include "bench/frame/PathLeg.h"
#include "platform/com.h"
#include "platform/win32.h"

static const float kFrameTime = 1.0f / 60.0f;
// Frames before the figures count, as in bench_frame: 2 s of world time.
static const int kWarmUpFrames = 120;

// The leg's name from the page's address; empty when it names none.
EM_JS(void, BenchAskedLeg, (char* out, int size),
      { stringToUTF8(new URLSearchParams(location.search).get("leg") || "", out, size); });

// Tells the page which leg runs and, once the warm-up is over, that the frames count from now.
EM_JS(void, BenchSayLeg, (const char* name, int warm),
      { Module.benchLeg = {name : UTF8ToString(name), warm : !!warm}; });

int main()
{
    char asked[64];
    BenchAskedLeg(asked, sizeof asked);
    std::vector<const PathLeg*> legs = ChosenLegs(asked[0] ? asked : "start-0-0");
    if (legs.empty())
    {
        std::fprintf(stderr, "bench: no leg %s\n", asked);
        return 2;
    }
    const PathLeg& leg = *legs.front();
    CoInitialize(NULL);
    if (!RegisterWindowClass(GetModuleHandleA(NULL)))
        return kExitWindowFailed;
    CAppEngine* engine = new CAppEngine("OpenGL Game", false, 800, 600, 16);
    int exitCode = kExitSoundFailed;
    if (engine->CanRun())
    {
        PlaceCamera(engine->camera, leg);
        BenchSayLeg(leg.name, 0);
        for (int frame = 1;; ++frame)
        {
            SteerCamera(engine->camera, leg);
            engine->RunFrame(kFrameTime);
            if (frame == kWarmUpFrames)
                BenchSayLeg(leg.name, 1);
            if (!engine->HandleMessages(&exitCode))
                break;
        }
    }
    delete engine;
    CoUninitialize();
    return exitCode;
}
