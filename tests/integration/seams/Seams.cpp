// Seams.cpp: the test build of the program: before main runs, it sets the platform seam that
// OPENGL_GAME_TEST_SEAM names, so the tests can reach the program's failure paths, and it logs
// every message box (owner, caption, text) to standard error before showing it for real. The
// "frame-log" seam checks glGetError after every frame and logs the frame count and the errors seen
// once a second; the "world-log" seam logs where the characters and the camera are, fifty times a
// second of the wall clock; the "picture" seam runs the world on a clock of drawn frames that stops
// at a frame that OPENGL_GAME_PICTURE names, with the camera placed where it says, so that the
// picture comes to rest at a state the frame alone decides. Whatever the seam, with
// OPENGL_GAME_FRAME_FILE set it appends one line to that file after every frame it has put on the
// screen, so that a test can wait for a number of drawn frames and take a picture at a known state.
#include "platform/seams/DirectInputSeam.h"
#include "platform/seams/DirectMusicSeam.h"
#include "platform/seams/MessageBoxSeam.h"
#include "platform/gl.h"
#include "platform/win32.h"
#include "models/Entity.h"
#include "scene/Camera.h"
#include "scene/World.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

static int LogAndShow(HWND owner, const char* text, const char* caption, UINT type)
{
    std::fprintf(stderr, "message box: owner %s, caption \"%s\", text \"%s\"\n",
                 owner ? "window" : "none", caption ? caption : "(default)", text ? text : "");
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
            std::fprintf(stderr, "frame-log: gl error 0x%04x in frame %lld\n", unsigned(error),
                         frames);
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    if (now - lastLog >= std::chrono::seconds(1))
    {
        lastLog = now;
        std::fprintf(stderr, "frame-log: frames %lld gl-errors %lld\n", frames, glErrors);
        std::fflush(stderr);
    }
}

// The file of OPENGL_GAME_FRAME_FILE, null when unset, and the frames put on the screen so far.
static std::FILE* frameFile = nullptr;
static long long framesShown = 0;

// One line a frame: a test counts the complete lines, so a line being written counts only once
// whole.
static void CountShownFrame()
{
    std::fprintf(frameFile, "%lld\n", ++framesShown);
    std::fflush(frameFile);
}

// Frames swapped so far, whatever the seam.
static long long framesSwapped = 0;

// The link replaces the engine's calls of SwapBuffers with this one (ld --wrap on its C++ name), so
// the test build sees every frame end without a change to the engine. The name is held against the
// declaration: a change of the swap's parameters or result fails to compile here.
static_assert(std::is_same<decltype(&SwapBuffers), BOOL (*)(HDC)>::value,
              "wrapped as _Z11SwapBuffersP5HDC__: change the wrapper with the function");
extern "C" BOOL __real__Z11SwapBuffersP5HDC__(HDC dc);
extern "C" BOOL __wrap__Z11SwapBuffersP5HDC__(HDC dc)
{
    if (frameLog)
        LogFrame();
    BOOL swapped = __real__Z11SwapBuffersP5HDC__(dc);
    ++framesSwapped;
    if (frameFile)
        CountShownFrame();
    return swapped;
}

// The picture seam's frame, after which its clock stops, and where it puts the camera (when it was
// given a camera).
static bool pictureClock = false;
static long long pictureFrame = 0;
static bool pictureCamera = false;
static float cameraX = 0, cameraZ = 0, cameraYaw = 0, cameraPitch = 0;

// The engine's calls of QueryPerformanceCounter come here (ld --wrap). Under the picture seam the
// count moves on by a sixtieth of a second for every frame swapped, up to the picture's frame:
// every frame until then simulates the same time however fast the machine, and every frame after it
// none, so the world stands still at that frame's state and each later frame draws the same
// picture.
extern "C" BOOL __real__Z23QueryPerformanceCounterP14_LARGE_INTEGER(LARGE_INTEGER* count);
extern "C" BOOL __wrap__Z23QueryPerformanceCounterP14_LARGE_INTEGER(LARGE_INTEGER* count)
{
    if (!pictureClock || !count)
        return __real__Z23QueryPerformanceCounterP14_LARGE_INTEGER(count);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    long long frames = framesSwapped < pictureFrame ? framesSwapped : pictureFrame;
    count->QuadPart = frames * frequency.QuadPart / 60;
    return TRUE;
}

static bool worldLog = false;

// The characters' ground positions and speeds and the camera's position, velocity and yaw, one
// line.
static void LogWorld(const CWorld* world)
{
    static std::chrono::steady_clock::time_point lastWorldLog;
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    if (now - lastWorldLog < std::chrono::milliseconds(20))
        return;
    lastWorldLog = now;
    const CEntity* a = world->entity1;
    const CEntity* b = world->entity2;
    const CCamera* c = world->camera;
    std::fprintf(stderr,
                 "world-log: first %.3f %.3f %.3f second %.3f %.3f %.3f camera %.3f %.3f %.3f "
                 "velocity %.3f %.3f yaw %.3f\n",
                 a->position.x, a->position.z, a->velocity.z, b->position.x, b->position.z,
                 b->velocity.z, c->position.x, c->position.y, c->position.z, c->velocity.x,
                 c->velocity.z, c->yaw);
    std::fflush(stderr);
}

// Puts the camera where the picture seam says, once: the world sets its height from the next
// update on.
static void PlaceCamera(CCamera* camera)
{
    camera->position.x = cameraX;
    camera->position.z = cameraZ;
    camera->yaw = cameraYaw;
    camera->pitch = cameraPitch;
    pictureCamera = false;
}

// The engine's calls of CWorld::Update come here (ld --wrap), after the world has moved on; as with
// the swap, its linker name is held against its declaration.
static_assert(std::is_same<decltype(&CWorld::Update), void (CWorld::*)(float)>::value,
              "wrapped as _ZN6CWorld6UpdateEf: change the wrapper with the function");
extern "C" void __real__ZN6CWorld6UpdateEf(CWorld* world, float deltaTime);
extern "C" void __wrap__ZN6CWorld6UpdateEf(CWorld* world, float deltaTime)
{
    __real__ZN6CWorld6UpdateEf(world, deltaTime);
    if (pictureCamera)
        PlaceCamera(world->camera);
    if (worldLog)
        LogWorld(world);
}

// OPENGL_GAME_PICTURE: "FRAME", or "FRAME X Z YAW PITCH" to place the camera too (degrees).
static void SetPicture()
{
    const char* picture = std::getenv("OPENGL_GAME_PICTURE");
    int read = picture ? std::sscanf(picture, "%lld %f %f %f %f", &pictureFrame, &cameraX, &cameraZ,
                                     &cameraYaw, &cameraPitch)
                       : 0;
    if (read != 1 && read != 5)
    {
        std::fprintf(stderr,
                     "picture seam: OPENGL_GAME_PICTURE must be \"FRAME [X Z YAW PITCH]\"\n");
        std::exit(2);
    }
    pictureClock = true;
    pictureCamera = read == 5;
}

static bool SetSeam()
{
    static const struct
    {
        const char* name;
        EDirectMusicStep step;
    } kSoundSteps[] = {
        {"no-loader", DMSTEP_CREATE_LOADER},
        {"no-performance", DMSTEP_CREATE_PERFORMANCE},
        {"no-audiopath", DMSTEP_CREATE_AUDIOPATH},
        {"no-listener", DMSTEP_GET_LISTENER},
    };
    PlatformSetMessageBoxHook(LogAndShow);
    if (const char* path = std::getenv("OPENGL_GAME_FRAME_FILE"))
        frameFile = std::fopen(path, "w");
    const char* seam = std::getenv("OPENGL_GAME_TEST_SEAM");
    if (!seam)
        return false;
    if (std::strcmp(seam, "no-dinput") == 0)
        DirectInputSeamFailCreate(true);
    if (std::strcmp(seam, "frame-log") == 0)
        frameLog = true;
    if (std::strcmp(seam, "world-log") == 0)
        worldLog = true;
    if (std::strcmp(seam, "picture") == 0)
        SetPicture();
    for (const auto& step : kSoundSteps)
        if (std::strcmp(seam, step.name) == 0)
            DirectMusicSeamFail(step.step, true);
    return true;
}

static const bool seamSet = SetSeam();
