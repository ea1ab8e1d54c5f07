// FrameBench.cpp: the real frame cycle over a fixed camera path against a replay of the same GL
// calls, the share of each step of the cycle (timed around the engine's own calls), and the
// allocations made in a frame.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/AppEngine.h"
#include "app/WinMain.h"
#include "bench/frame/AllocationCounter.h"
#include "bench/frame/GlRecording.h"
#include "bench/frame/StepClock.h"
#include "platform/com.h"
#include "platform/win32.h"
#include "scene/Camera.h"
#include "scene/World.h"

static const float kFrameTime = 1.0f / 60.0f;
static const int kRecordEvery = 50;

// The p-th percentile (0 ... 100) of the samples, by nearest rank; the samples are sorted in place.
static double Percentile(std::vector<double>& samples, double p)
{
    std::sort(samples.begin(), samples.end());
    size_t rank = size_t(p / 100.0 * double(samples.size() - 1) + 0.5);
    return samples[std::min(rank, samples.size() - 1)];
}

// One leg of the camera path: what is set on the camera before each frame.
struct PathLeg
{
    const char* name;
    float forwardSpeed; // camera velocity.z, set every frame
    float turnRate;     // degrees of yaw added every frame
};

static const PathLeg kLegs[] = {
    {"standing", 0.0f, 0.0f},
    {"flying", 120.0f, 0.0f},
    {"turning", 0.0f, 1.5f},
};

static void SteerCamera(CCamera* camera, const PathLeg& leg)
{
    camera->velocity = CVector3(0.0f, 0.0f, leg.forwardSpeed);
    camera->yaw += leg.turnRate;
}

// The program's engine with its two virtual steps timed for the step clock; the world, camera and
// swap steps are timed by the wrappers in StepClock.cpp. With no clock running this adds one test
// per step.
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

struct LegResult
{
    std::vector<double> frames;
    std::vector<double> floors;
    int calls = 0;
    int vertices = 0;
    int64_t maxAllocations = 0;
    int64_t totalAllocations = 0;
};

// Warm-up, then frames and replays of a recent recorded frame interleaved so both see the same
// machine load.
static bool RunLeg(CAppEngine* engine, const PathLeg& leg, int warmUp, int frames,
                   CGlRecording* recording, LegResult* result)
{
    CCamera* camera = engine->GetCamera();
    for (int i = 0; i < warmUp; ++i)
    {
        SteerCamera(camera, leg);
        engine->RunFrame(kFrameTime);
        if (!HandleMessages(engine))
            return false;
    }
    for (int i = 0; i < frames; ++i)
    {
        // A moving camera draws a changing number of cells: the frame replayed is re-recorded now
        // and then so that it stays close to the frames it is compared with. Recorded frames are
        // not timed.
        if (i % kRecordEvery == 0)
        {
            SteerCamera(camera, leg);
            recording->Start();
            engine->RunFrame(kFrameTime);
            recording->Stop();
            recording->AppendSwap(engine->hdc);
            if (i == 0)
            {
                result->calls = recording->CallCount();
                result->vertices = recording->VertexCount();
            }
            if (!HandleMessages(engine))
                return false;
        }
        SteerCamera(camera, leg);
        CAllocationCounter::Start();
        double t0 = CStepClock::Now();
        engine->RunFrame(kFrameTime);
        double t1 = CStepClock::Now();
        int64_t allocations = CAllocationCounter::Stop();
        result->maxAllocations = std::max(result->maxAllocations, allocations);
        result->totalAllocations += allocations;
        if (!HandleMessages(engine))
            return false;
        double t2 = CStepClock::Now();
        recording->Replay();
        double t3 = CStepClock::Now();
        result->frames.push_back(t1 - t0);
        result->floors.push_back(t3 - t2);
    }
    return true;
}

static void PrintStats(const char* name, std::vector<double> frames, std::vector<double> floors)
{
    double fMed = Percentile(frames, 50), fP10 = Percentile(frames, 10),
           fP90 = Percentile(frames, 90);
    double rMed = Percentile(floors, 50), rP10 = Percentile(floors, 10),
           rP90 = Percentile(floors, 90);
    std::printf("%-9s frame median %7.3f ms  p10 %7.3f  p90 %7.3f | floor median %7.3f ms  p10 "
                "%7.3f  p90 %7.3f"
                " | frame/floor %.3f\n",
                name, fMed * 1e3, fP10 * 1e3, fP90 * 1e3, rMed * 1e3, rP10 * 1e3, rP90 * 1e3,
                fMed / rMed);
}

int main(int argc, char** argv)
{
    const char* assets = argc > 1 ? argv[1] : ASSETS_DIR;
    int frames = argc > 2 ? std::atoi(argv[2]) : 300;
    int warmUp = 30;
    if (chdir(assets) != 0)
    {
        std::fprintf(stderr, "cannot enter the assets folder %s\n", assets);
        return 1;
    }
    CoInitialize(NULL);
    if (!RegisterWindowClass(GetModuleHandleA(NULL)))
    {
        std::fprintf(stderr, "cannot register the window class\n");
        return 1;
    }
    CAppEngine* engine = nullptr;
    try
    {
        engine = new CTimedEngine();
    }
    catch (const char* text)
    {
        std::fprintf(stderr, "%s\n", text);
        return 1;
    }
    if (!engine->CanRun())
    {
        std::fprintf(stderr, "the world could not be set up\n");
        return 1;
    }
    // Above the ground near the characters, looking back toward the origin where they start.
    engine->camera->position = CVector3(2000.0f, 0.0f, 2000.0f);
    engine->camera->yaw = 225.0f;

    // The first frame is counted on its own: it may make what later frames reuse.
    CAllocationCounter::Start();
    engine->RunFrame(kFrameTime);
    int64_t firstAllocations = CAllocationCounter::Stop();
    HandleMessages(engine);

    std::printf(
        "bench_frame: %d frames per leg after %d warm-up frames, frame time 1/60 s, 800x600\n",
        frames, warmUp);
    CGlRecording recording;
    std::vector<double> allFrames, allFloors;
    int64_t maxAllocations = 0, totalAllocations = 0;
    for (const PathLeg& leg : kLegs)
    {
        LegResult result;
        if (!RunLeg(engine, leg, warmUp, frames, &recording, &result))
        {
            std::fprintf(stderr, "the window was closed\n");
            return 1;
        }
        std::printf("%-9s first recorded frame: %d GL calls, %d vertices\n", leg.name, result.calls,
                    result.vertices);
        PrintStats(leg.name, result.frames, result.floors);
        allFrames.insert(allFrames.end(), result.frames.begin(), result.frames.end());
        allFloors.insert(allFloors.end(), result.floors.begin(), result.floors.end());
        maxAllocations = std::max(maxAllocations, result.maxAllocations);
        totalAllocations += result.totalAllocations;
    }
    PrintStats("all", allFrames, allFloors);
    std::printf(
        "allocations: first frame %lld; later frames: %lld in %d frames, at most %lld in one\n",
        (long long)firstAllocations, (long long)totalAllocations, frames * 3,
        (long long)maxAllocations);

    // The steps of the engine's own cycle over the same path; what is left of the frame is the
    // cycle's glue.
    CStepClock clock;
    double frameSeconds = 0;
    for (const PathLeg& leg : kLegs)
        for (int i = 0; i < frames; ++i)
        {
            SteerCamera(engine->camera, leg);
            clock.Start();
            double t0 = CStepClock::Now();
            engine->RunFrame(kFrameTime);
            frameSeconds += CStepClock::Now() - t0;
            clock.Stop();
            HandleMessages(engine);
        }
    double stepsSeconds = 0;
    for (double t : clock.seconds)
        stepsSeconds += t;
    int timedFrames = frames * 3;
    std::printf("steps (mean per frame over %d frames, %.3f ms):", timedFrames,
                frameSeconds / timedFrames * 1e3);
    for (int i = 0; i < kStepCount; ++i)
        std::printf(" %s %.1f%% (%.3f ms),", CStepClock::Name(FrameStep(i)),
                    100.0 * clock.seconds[i] / frameSeconds, clock.seconds[i] / timedFrames * 1e3);
    std::printf(" rest %.1f%%\n", 100.0 * (frameSeconds - stepsSeconds) / frameSeconds);

    delete engine;
    CoUninitialize();
    return 0;
}
