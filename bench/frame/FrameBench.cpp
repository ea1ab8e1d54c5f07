// FrameBench.cpp: the real frame cycle over a fixed camera path against a replay of the same GL calls,
// the share of each step of the cycle, and the allocations made in a frame.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "app/AppEngine.h"
#include "app/WinMain.h"
#include "bench/frame/AllocationCounter.h"
#include "bench/frame/GlRecording.h"
#include "platform/com.h"
#include "platform/win32.h"
#include "scene/Camera.h"
#include "scene/World.h"

static const float kFrameTime = 1.0f / 60.0f;
static const int kRecordEvery = 50;

static double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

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

// Handles the waiting window messages as the loop does between frames; false once WM_QUIT came.
static bool HandleMessages()
{
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_NOREMOVE))
    {
        if (!GetMessageA(&message, NULL, 0, 0))
            return false;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

// The frame cycle in RunFrame's order, each step timed; times[] gets seconds per step.
static const int kStepCount = 7;
static const char* const kStepNames[kStepCount] = {"poll", "prepare", "world prepare", "camera",
                                                   "world update", "render", "swap"};

static void TimedFrame(CAppEngine* engine, float deltaTime, double* times)
{
    CCamera* camera = engine->GetCamera();
    CWorld* world = engine->GetWorld();
    double t0 = Now();
    if (engine->inputReady)
        engine->PollInput(deltaTime);
    double t1 = Now();
    engine->PrepareFrame();
    double t2 = Now();
    world->Prepare();
    double t3 = Now();
    camera->Animate(deltaTime);
    double t4 = Now();
    world->Update(deltaTime);
    double t5 = Now();
    world->Render(camera);
    double t6 = Now();
    SwapBuffers(engine->hdc);
    double t7 = Now();
    const double marks[] = {t0, t1, t2, t3, t4, t5, t6, t7};
    for (int i = 0; i < kStepCount; ++i)
        times[i] += marks[i + 1] - marks[i];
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

// Warm-up, then frames and replays of a recent recorded frame interleaved so both see the same machine load.
static bool RunLeg(CAppEngine* engine, const PathLeg& leg, int warmUp, int frames, CGlRecording* recording,
                   LegResult* result)
{
    CCamera* camera = engine->GetCamera();
    for (int i = 0; i < warmUp; ++i)
    {
        SteerCamera(camera, leg);
        engine->RunFrame(kFrameTime);
        if (!HandleMessages())
            return false;
    }
    for (int i = 0; i < frames; ++i)
    {
        // A moving camera draws a changing number of cells: the frame replayed is re-recorded now and then
        // so that it stays close to the frames it is compared with. Recorded frames are not timed.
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
            if (!HandleMessages())
                return false;
        }
        SteerCamera(camera, leg);
        CAllocationCounter::Start();
        double t0 = Now();
        engine->RunFrame(kFrameTime);
        double t1 = Now();
        int64_t allocations = CAllocationCounter::Stop();
        result->maxAllocations = std::max(result->maxAllocations, allocations);
        result->totalAllocations += allocations;
        if (!HandleMessages())
            return false;
        double t2 = Now();
        recording->Replay();
        double t3 = Now();
        result->frames.push_back(t1 - t0);
        result->floors.push_back(t3 - t2);
    }
    return true;
}

static void PrintStats(const char* name, std::vector<double> frames, std::vector<double> floors)
{
    double fMed = Percentile(frames, 50), fP10 = Percentile(frames, 10), fP90 = Percentile(frames, 90);
    double rMed = Percentile(floors, 50), rP10 = Percentile(floors, 10), rP90 = Percentile(floors, 90);
    std::printf("%-9s frame median %7.3f ms  p10 %7.3f  p90 %7.3f | floor median %7.3f ms  p10 %7.3f  p90 %7.3f"
                " | frame/floor %.3f\n",
                name, fMed * 1e3, fP10 * 1e3, fP90 * 1e3, rMed * 1e3, rP10 * 1e3, rP90 * 1e3, fMed / rMed);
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
        engine = new CAppEngine("OpenGL Game", false, 800, 600, 16);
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
    HandleMessages();

    std::printf("bench_frame: %d frames per leg after %d warm-up frames, frame time 1/60 s, 800x600\n", frames,
                warmUp);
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
        std::printf("%-9s first recorded frame: %d GL calls, %d vertices\n", leg.name, result.calls, result.vertices);
        PrintStats(leg.name, result.frames, result.floors);
        allFrames.insert(allFrames.end(), result.frames.begin(), result.frames.end());
        allFloors.insert(allFloors.end(), result.floors.begin(), result.floors.end());
        maxAllocations = std::max(maxAllocations, result.maxAllocations);
        totalAllocations += result.totalAllocations;
    }
    PrintStats("all", allFrames, allFloors);
    std::printf("allocations: first frame %lld; later frames: %lld in %d frames, at most %lld in one\n",
                (long long)firstAllocations, (long long)totalAllocations, frames * 3, (long long)maxAllocations);

    // The steps of the cycle, timed in a copy of RunFrame's order over the same path.
    double times[kStepCount] = {};
    for (const PathLeg& leg : kLegs)
        for (int i = 0; i < frames; ++i)
        {
            SteerCamera(engine->camera, leg);
            TimedFrame(engine, kFrameTime, times);
            HandleMessages();
        }
    double total = 0;
    for (double t : times)
        total += t;
    std::printf("steps (mean per frame over %d frames, %.3f ms):", frames * 3, total / (frames * 3) * 1e3);
    for (int i = 0; i < kStepCount; ++i)
        std::printf(" %s %.1f%% (%.3f ms)%s", kStepNames[i], 100.0 * times[i] / total,
                    times[i] / (frames * 3) * 1e3, i + 1 < kStepCount ? "," : "\n");

    delete engine;
    CoUninitialize();
    return 0;
}
