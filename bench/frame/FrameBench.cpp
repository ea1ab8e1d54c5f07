// FrameBench.cpp: the real frame cycle over fixed camera legs against a replay of the same GL calls
// (the floor), the engine's own CPU with OpenGL stubbed out, the share of each step of the cycle,
// and the allocations made in a frame.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/AppEngine.h"
#include "app/WinMain.h"
#include "bench/frame/AllocationTally.h"
#include "bench/frame/GlRecording.h"
#include "bench/frame/GlReplay.h"
#include "bench/frame/LegFigures.h"
#include "bench/frame/PathLeg.h"
#include "bench/frame/StepClock.h"
#include "platform/com.h"
#include "platform/win32.h"
#include "scene/Camera.h"
#include "scene/World.h"

static const float kFrameTime = 1.0f / 60.0f;
// Frames run at the start of each leg before it is measured: 2 s of world time, as long as the
// browser's figure waits at its start view, so the characters have left that view in both.
static const int kWarmUpFrames = 120;
// Cycles between two recordings of the replayed frame: a moving camera draws a changing number of
// cells, and the replay must stay close to the frames it is compared with (the flying leg moves
// about 40 units, under one cell, between two recordings).
static const int kRecordEvery = 10;

// The program's engine with its two virtual steps timed for the step clock; the world and camera
// steps are timed by the wrappers in StepClock.cpp, the swap by its wrapper in GlRecording.cpp.
// With no clock running this adds one test per step.
class CTimedEngine : public CAppEngine
{
  public:
    CTimedEngine() : CAppEngine("OpenGL Game", false, 800, 600, 16) {}
    void PollInput(float deltaTime) override
    {
        CStepClock::Scope timed(kStepPoll);
        CAppEngine::PollInput(deltaTime);
    }
    void PrepareFrame() override
    {
        CStepClock::Scope timed(kStepPrepare);
        CAppEngine::PrepareFrame();
    }
};

// Handles the waiting window messages as the engine's loop does between frames; false once WM_QUIT
// came.
static bool HandleMessages(CEngine* engine)
{
    int exitCode = 0;
    return engine->HandleMessages(&exitCode);
}

// What one leg's frames draw, and their figures.
struct LegResult
{
    int calls = 0;
    int vertices = 0;
    int runs = 0;
    CLegFigures figures;
};

static double TimeFrame(CAppEngine* engine, const PathLeg& leg, CAllocationTally* tally)
{
    SteerCamera(engine->camera, leg);
    double t0 = CStepClock::Now();
    tally->CountFrame(engine, kFrameTime);
    return CStepClock::Now() - t0;
}

static double TimeReplay(const CGlReplay& replay)
{
    double t0 = CStepClock::Now();
    replay.Replay();
    return CStepClock::Now() - t0;
}

static double TimeCallsOnly(const CGlReplay& replay)
{
    double t0 = CStepClock::Now();
    replay.CallsOnly();
    return CStepClock::Now() - t0;
}

// Records one frame of the leg (untimed) and decodes it into the replay; false when it cannot be
// decoded.
static bool RecordFrame(CAppEngine* engine, const PathLeg& leg, CGlRecording* recording,
                        CGlReplay* replay)
{
    SteerCamera(engine->camera, leg);
    recording->Start();
    engine->RunFrame(kFrameTime);
    recording->Stop();
    return replay->Compile(*recording) && HandleMessages(engine);
}

// True when replaying makes exactly the recorded calls: the replay is recorded in turn and
// compared.
static bool ReplayRepeatsRecording(const CGlRecording& recording, const CGlReplay& replay)
{
    CGlRecording check;
    check.Start();
    replay.Replay();
    check.Stop();
    return check.SameCalls(recording);
}

// The engine's frame and the replay, in the given order.
static void TimeWithGl(CAppEngine* engine, const PathLeg& leg, const CGlReplay& replay,
                       bool replayFirst, CycleSample* sample, CAllocationTally* tally)
{
    if (replayFirst)
        sample->floor = TimeReplay(replay);
    sample->frame = TimeFrame(engine, leg, tally);
    if (!replayFirst)
        sample->floor = TimeReplay(replay);
}

// The same with OpenGL stubbed, and the calls alone between the two.
static void TimeStubbed(CAppEngine* engine, const PathLeg& leg, const CGlReplay& replay,
                        bool replayFirst, CycleSample* sample, CAllocationTally* tally)
{
    CGlRecording::StubGl(true);
    if (replayFirst)
        sample->stubbedFloor = TimeReplay(replay);
    else
        sample->stubbedFrame = TimeFrame(engine, leg, tally);
    sample->stubbedCalls = TimeCallsOnly(replay);
    if (replayFirst)
        sample->stubbedFrame = TimeFrame(engine, leg, tally);
    else
        sample->stubbedFloor = TimeReplay(replay);
    CGlRecording::StubGl(false);
}

// One cycle; which of the engine and the replay goes first alternates, so that neither always runs
// on the caches the other left. False once the window was closed.
static bool RunCycle(CAppEngine* engine, const PathLeg& leg, const CGlReplay& replay,
                     bool replayFirst, LegResult* result)
{
    CycleSample sample{};
    TimeWithGl(engine, leg, replay, replayFirst, &sample, &result->figures.allocations);
    if (!HandleMessages(engine))
        return false;
    TimeStubbed(engine, leg, replay, replayFirst, &sample, &result->figures.allocations);
    if (!HandleMessages(engine))
        return false;
    result->figures.Add(sample);
    return true;
}

// Puts the camera at the leg's start, warms up, then runs the measured cycles with the replayed
// frame re-recorded now and then. Returns a reason on failure, null on success.
static const char* RunLeg(CAppEngine* engine, const PathLeg& leg, int cycles,
                          CGlRecording* recording, CGlReplay* replay, LegResult* result)
{
    PlaceCamera(engine->camera, leg);
    for (int i = 0; i < kWarmUpFrames; ++i)
    {
        SteerCamera(engine->camera, leg);
        result->figures.allocations.CountFrame(engine, kFrameTime);
        if (!HandleMessages(engine))
            return "the window was closed";
    }
    for (int i = 0; i < cycles; ++i)
    {
        if (i % kRecordEvery == 0 && !RecordFrame(engine, leg, recording, replay))
            return "a recorded frame could not be decoded";
        if (i == 0)
        {
            if (!ReplayRepeatsRecording(*recording, *replay))
                return "the replay does not make the recorded calls";
            result->calls = recording->CallCount();
            result->vertices = recording->VertexCount();
            result->runs = replay->RunCount();
        }
        if (!RunCycle(engine, leg, *replay, i % 2 == 1, result))
            return "the window was closed";
    }
    return nullptr;
}

static void PrintAllocations(const CAllocationTally& first, const CAllocationTally& later)
{
    std::printf("allocations of the program's own code: first frame %lld; later frames: %lld in %d "
                "frames, at most %lld in one\n",
                (long long)first.ownTotal, (long long)later.ownTotal, later.frames,
                (long long)later.ownMost);
    std::printf(
        "operator new from inside libraries (Mesa's llvmpipe compiling shaders): first frame %lld; "
        "later frames: %lld, in %d of them, at most %lld in one\n",
        (long long)first.libraryTotal, (long long)later.libraryTotal, later.framesWithLibrary,
        (long long)later.libraryMost);
}

// The steps of the engine's own cycle over the same legs; what is left of the frame is the cycle's
// glue.
static void PrintSteps(CAppEngine* engine, const std::vector<const PathLeg*>& legs, int frames,
                       CAllocationTally* tally)
{
    CStepClock clock;
    double frameSeconds = 0;
    for (const PathLeg* leg : legs)
    {
        PlaceCamera(engine->camera, *leg);
        for (int i = 0; i < frames; ++i)
        {
            clock.Start();
            frameSeconds += TimeFrame(engine, *leg, tally);
            clock.Stop();
            HandleMessages(engine);
        }
    }
    double stepsSeconds = 0;
    for (double t : clock.seconds)
        stepsSeconds += t;
    int timedFrames = frames * int(legs.size());
    std::printf("steps (mean per frame over %d frames, %.3f ms):", timedFrames,
                frameSeconds / timedFrames * 1e3);
    for (int i = 0; i < kStepCount; ++i)
        std::printf(" %s %.1f%% (%.3f ms),", CStepClock::Name(FrameStep(i)),
                    100.0 * clock.seconds[i] / frameSeconds, clock.seconds[i] / timedFrames * 1e3);
    std::printf(" rest %.1f%%\n", 100.0 * (frameSeconds - stepsSeconds) / frameSeconds);
}

static CAppEngine* OpenEngine(const char* assets)
{
    if (chdir(assets) != 0)
    {
        std::fprintf(stderr, "cannot enter the assets folder %s\n", assets);
        return nullptr;
    }
    CoInitialize(NULL);
    if (!RegisterWindowClass(GetModuleHandleA(NULL)))
    {
        std::fprintf(stderr, "cannot register the window class\n");
        return nullptr;
    }
    CAppEngine* engine = nullptr;
    try
    {
        engine = new CTimedEngine();
    }
    catch (const char* text)
    {
        std::fprintf(stderr, "%s\n", text);
        return nullptr;
    }
    if (!engine->CanRun())
    {
        std::fprintf(stderr, "the world could not be set up\n");
        delete engine;
        return nullptr;
    }
    return engine;
}

int main(int argc, char** argv)
{
    const char* assets = argc > 1 ? argv[1] : ASSETS_DIR;
    int cycles = argc > 2 ? std::atoi(argv[2]) : 300;
    std::vector<const PathLeg*> legs = ChosenLegs(argc > 3 ? argv[3] : nullptr);
    if (legs.empty() || cycles < 1)
    {
        std::fprintf(stderr, "usage: bench_frame [assets-folder] [cycles-per-leg] [leg]; legs:");
        for (const PathLeg& leg : PathLegs())
            std::fprintf(stderr, " %s", leg.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    CAppEngine* engine = OpenEngine(assets);
    if (!engine)
        return 1;

    // The first frame, at the program's start view, is counted on its own: it may make what later
    // frames reuse.
    CAllocationTally first;
    first.CountFrame(engine, kFrameTime);
    HandleMessages(engine);

    std::printf("bench_frame: %d cycles per leg after %d warm-up frames, frame time 1/60 s, "
                "800x600; a cycle is a frame and a replay, with OpenGL and stubbed\n",
                cycles, kWarmUpFrames);
    CGlRecording recording;
    CGlReplay replay;
    CLegFigures all;
    for (const PathLeg* leg : legs)
    {
        LegResult result;
        if (const char* failure = RunLeg(engine, *leg, cycles, &recording, &replay, &result))
        {
            std::fprintf(stderr, "%s: %s\n", leg->name, failure);
            delete engine;
            CoUninitialize();
            return 1;
        }
        std::printf("%-19s first recorded frame: %d GL calls, %d vertices, replayed in %d runs\n",
                    leg->name, result.calls, result.vertices, result.runs);
        result.figures.Print(leg->name);
        all.Append(result.figures);
    }
    all.Print("all");
    PrintSteps(engine, legs, cycles, &all.allocations);
    PrintAllocations(first, all.allocations);

    delete engine;
    CoUninitialize();
    return 0;
}
