// StepClock.cpp: the step clock, and the wrappers (ld --wrap) around the world and camera calls of
// the engine's frame cycle that add their time to the running clock; they always call the real
// functions. The swap is timed by its wrapper in GlRecording.cpp.
#include "bench/frame/StepClock.h"

#include <ctime>
#include <type_traits>

#include "scene/Camera.h"
#include "scene/World.h"

static CStepClock* running = nullptr;

CStepClock::CStepClock() : seconds() {}

void CStepClock::Start()
{
    running = this;
}

void CStepClock::Stop()
{
    running = nullptr;
}

CStepClock* CStepClock::Running()
{
    return running;
}

double CStepClock::Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

const char* CStepClock::Name(FrameStep step)
{
    static const char* const names[kStepCount] = {
        "poll", "prepare", "world prepare", "camera", "world update", "render", "swap"};
    return names[step];
}

CStepClock::Scope::Scope(FrameStep step) : clock(running), step(step), start(running ? Now() : 0.0)
{
}

CStepClock::Scope::~Scope()
{
    if (clock)
        clock->seconds[step] += Now() - start;
}

// The wrappers below take the engine's calls by the functions' linker names (a member function
// takes its object as the first argument), and the link wraps every name this benchmark has a
// wrapper for (bench/CMakeLists.txt). Each name is held here against its function's C++
// declaration: a function renamed, given other parameters or another result, or overloaded fails to
// compile, and a linker name left unchanged after it then fails to link (nothing defines its
// __real_).
static_assert(std::is_same<decltype(&CWorld::Prepare), void (CWorld::*)()>::value,
              "wrapped as _ZN6CWorld7PrepareEv: change the wrapper with the function");
static_assert(std::is_same<decltype(&CCamera::Animate), void (CCamera::*)(float)>::value,
              "wrapped as _ZN7CCamera7AnimateEf: change the wrapper with the function");
static_assert(std::is_same<decltype(&CWorld::Update), void (CWorld::*)(float)>::value,
              "wrapped as _ZN6CWorld6UpdateEf: change the wrapper with the function");
static_assert(std::is_same<decltype(&CWorld::Render), void (CWorld::*)(CCamera*)>::value,
              "wrapped as _ZN6CWorld6RenderEP7CCamera: change the wrapper with the function");

extern "C"
{
    void __real__ZN6CWorld7PrepareEv(CWorld* world);
    void __real__ZN7CCamera7AnimateEf(CCamera* camera, float deltaTime);
    void __real__ZN6CWorld6UpdateEf(CWorld* world, float deltaTime);
    void __real__ZN6CWorld6RenderEP7CCamera(CWorld* world, CCamera* camera);

    void __wrap__ZN6CWorld7PrepareEv(CWorld* world)
    {
        CStepClock::Scope timed(kStepWorldPrepare);
        __real__ZN6CWorld7PrepareEv(world);
    }
    void __wrap__ZN7CCamera7AnimateEf(CCamera* camera, float deltaTime)
    {
        CStepClock::Scope timed(kStepCamera);
        __real__ZN7CCamera7AnimateEf(camera, deltaTime);
    }
    void __wrap__ZN6CWorld6UpdateEf(CWorld* world, float deltaTime)
    {
        CStepClock::Scope timed(kStepWorldUpdate);
        __real__ZN6CWorld6UpdateEf(world, deltaTime);
    }
    void __wrap__ZN6CWorld6RenderEP7CCamera(CWorld* world, CCamera* camera)
    {
        CStepClock::Scope timed(kStepRender);
        __real__ZN6CWorld6RenderEP7CCamera(world, camera);
    }
}
