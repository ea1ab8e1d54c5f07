// EngineTest.cpp: the engine's loop timing, its polled input and the application's controls, on a
// real window.
#include "app/AppEngine.h"
#include "app/WinMain.h"
#include "input/Input.h"
#include "input/Mouse.h"
#include "platform/seams/MessageBoxSeam.h"
#include "platform/com.h"
#include "models/Entity.h"
#include "scene/Camera.h"
#include "scene/World.h"
#include "tests/platform/TestWindow.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

static std::vector<std::string> boxes;

static int AnswerBox(HWND, const char* text, const char*, UINT)
{
    boxes.push_back(text);
    return IDOK;
}

static void Xdotool(const std::string& arguments)
{
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

class EngineTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // A second registration in the same process fails harmlessly: the class is there.
        CoInitialize(NULL);
        RegisterWindowClass(GetModuleHandleA(NULL));
        PlatformSetMessageBoxHook(AnswerBox);
        boxes.clear();
    }
    void TearDown() override
    {
        PlatformSetMessageBoxHook(nullptr);
        CoUninitialize();
    }
};

// An engine that logs the events the polling raises and the frame times the loop measures; each
// frame lasts at least frameMilliseconds.
class LoggingEngine : public CEngine
{
  public:
    LoggingEngine() : CEngine("Engine test", false, 320, 240, 16) {}
    void OnKeyDown(int virtualKey) override { log.push_back("key " + std::to_string(virtualKey)); }
    void OnMouseMoveRel(int dx, int dy) override
    {
        log.push_back("move " + std::to_string(dx) + " " + std::to_string(dy));
    }
    void OnLButtonDown(float x, float y) override
    {
        log.push_back("button " + std::to_string(x) + " " + std::to_string(y));
    }
    void RunFrame(float deltaTime) override
    {
        frameTimes.push_back(deltaTime);
        if (frameTimes.size() == quitAfter)
            PostQuitMessage(0);
        SDL_Delay(frameMilliseconds);
    }
    // Pumps until the window has the keyboard focus, in which DirectInput's devices read, and the
    // pointer, which lies on the window where it was made, so that its buttons reach it.
    bool WaitForFocus()
    {
        return PumpUntil(
            [&]
            {
                SDL_Window* focus = SDL_GetKeyboardFocus();
                return GetFocus() == hwnd && focus && SDL_GetMouseFocus() == focus;
            });
    }
    std::vector<std::string> log;
    std::vector<float> frameTimes;
    size_t quitAfter = 0;
    Uint32 frameMilliseconds = 0;
};

// Whether SDL's keyboard state, which the DirectInput keyboard reads, shows each key as wanted.
static bool KeysAre(const std::vector<SDL_Scancode>& keys, bool down)
{
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    for (SDL_Scancode key : keys)
        if ((state[key] != 0) != down)
            return false;
    return true;
}

TEST_F(EngineTest, RunMeasuresEachFrameByTheClockAndEndsOnTheQuitMessage)
{
    LoggingEngine engine;
    engine.quitAfter = 5;
    engine.frameMilliseconds = 20;
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(engine.Run(), 0);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The quit message posted in the fifth frame ends the loop before a sixth.
    ASSERT_EQ(engine.frameTimes.size(), 5u);
    // Every frame after the first measures the 20 ms that the frame before it lasted, or more on a
    // busy machine (a millisecond less allows for the rates of the sleep's clock and the counter),
    // and together they never come to more than Run took. (The first measures from the timer's
    // start, or from the last frame of an earlier Run in this process.)
    EXPECT_GE(engine.frameTimes[0], 0.0f);
    double total = 0;
    for (size_t frame = 1; frame < engine.frameTimes.size(); ++frame)
    {
        EXPECT_GE(engine.frameTimes[frame], 0.019f) << "frame " << frame;
        total += engine.frameTimes[frame];
    }
    EXPECT_LE(total, wall + 0.001);
    EXPECT_EQ(engine.timer, nullptr);
}

TEST_F(EngineTest, PollingRaisesHeldKeysInTableOrderAndMouseMotionEveryFrame)
{
    LoggingEngine engine;
    ASSERT_TRUE(engine.inputReady);
    ASSERT_TRUE(engine.WaitForFocus());
    const std::vector<SDL_Scancode> held = {SDL_SCANCODE_S, SDL_SCANCODE_W, SDL_SCANCODE_UP};
    Xdotool("keydown s keydown w keydown Up");
    ASSERT_TRUE(PumpUntil([&] { return KeysAre(held, true); }));
    for (int frame = 0; frame < 2; ++frame)
    {
        engine.log.clear();
        engine.PollInput(0.016f);
        // W before S whatever the order they were pressed in; the arrow keys raise nothing here.
        EXPECT_EQ(engine.log, (std::vector<std::string>{"move 0 0", "key 38", "key 40"}));
    }
    Xdotool("keyup s keyup w keyup Up");
    ASSERT_TRUE(PumpUntil([&] { return KeysAre(held, false); }));
    engine.log.clear();
    engine.PollInput(0.016f);
    EXPECT_EQ(engine.log, (std::vector<std::string>{"move 0 0"}));
}

TEST_F(EngineTest, TheLeftButtonIsRaisedAtMostOncePerHalfSecond)
{
    LoggingEngine engine;
    ASSERT_TRUE(engine.inputReady);
    ASSERT_TRUE(engine.WaitForFocus());
    // A press in the moments after the focus came can miss the window while the display hands it
    // the pointer: pressed until SDL, whose state the DirectInput mouse reads, holds it down.
    ASSERT_TRUE(PumpUntil(
        []
        {
            if (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK)
                return true;
            Xdotool("mouseup 1 mousedown 1");
            return false;
        }));
    int presses = 0;
    std::vector<int> framesWithPress;
    for (int frame = 0; frame < 12; ++frame)
    {
        engine.log.clear();
        engine.PollInput(0.125f);
        for (const std::string& event : engine.log)
            if (event.rfind("button", 0) == 0)
            {
                EXPECT_EQ(event, "button 0.000000 0.000000");
                ++presses;
                framesWithPress.push_back(frame);
            }
    }
    Xdotool("mouseup 1");
    // Seen down in the first frame, then again once 0.5 s of frame time have been counted down.
    EXPECT_EQ(framesWithPress, (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(presses, 3);
}

// The application engine in a folder without assets: white ground, no characters, the sound
// refused.
class AppEngineTest : public EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_FALSE(folder.Path().empty());
        engine = new CAppEngine("OpenGL Game", false, 800, 600, 16);
    }
    void TearDown() override
    {
        delete engine;
        EngineTest::TearDown();
    }
    CAppEngine* engine = nullptr;
    CTempFolder folder{"engine-test", true};
};

TEST_F(AppEngineTest, WithoutTheAmbientSoundTheUserIsToldAndNoFrameRuns)
{
    EXPECT_EQ(boxes, (std::vector<std::string>{"Audio file not found! Press OK to exit"}));
    EXPECT_FALSE(engine->CanRun());
    ASSERT_NE(engine->GetCamera(), nullptr);
    ASSERT_NE(engine->GetWorld(), nullptr);
}

TEST_F(AppEngineTest, KeysChangeTheCameraSpeedsAndTheSensitivityWithinItsFloor)
{
    CCamera* camera = engine->GetCamera();
    engine->OnKeyDown(VK_UP);
    engine->OnKeyDown(VK_UP);
    engine->OnKeyDown(VK_DOWN);
    engine->OnKeyDown(VK_RIGHT);
    engine->OnKeyDown(VK_LEFT);
    engine->OnKeyDown(VK_LEFT);
    engine->OnKeyDown('Q');
    EXPECT_FLOAT_EQ(camera->velocity.z, 2.0f);
    EXPECT_FLOAT_EQ(camera->velocity.x, -1.0f);

    EXPECT_FLOAT_EQ(engine->mouseSensitivity, 2.0f);
    for (int i = 0; i < 100; ++i)
        engine->OnKeyDown(VK_SUBTRACT);
    EXPECT_FLOAT_EQ(engine->mouseSensitivity, 0.05f);
    for (int i = 0; i < 100; ++i)
        engine->OnKeyDown(VK_ADD);
    EXPECT_NEAR(engine->mouseSensitivity, 5.05f, 1e-4);
}

TEST_F(AppEngineTest, MouseMotionTurnsTheCamera)
{
    CCamera* camera = engine->GetCamera();
    engine->OnMouseMoveRel(10, 4);
    EXPECT_FLOAT_EQ(camera->yaw, 20.0f);
    EXPECT_FLOAT_EQ(camera->pitch, -8.0f);

    // One fixed step per message, whatever the distance; an odd width has its centre at width / 2.
    struct Case
    {
        int x, y, width, height;
        float yaw, pitch;
    } cases[] = {
        {400, 300, 800, 600, 0, 0},    {700, 500, 800, 600, 0.5f, -0.5f},
        {0, 0, 800, 600, -0.5f, 0.5f}, {400, 299, 801, 600, 0, 0.5f},
        {401, 300, 801, 600, 0.5f, 0},
    };
    for (const Case& c : cases)
    {
        camera->yaw = camera->pitch = 0;
        engine->OnMouseMove(c.x, c.y, c.width, c.height);
        EXPECT_FLOAT_EQ(camera->yaw, c.yaw) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(camera->pitch, c.pitch) << c.x << "," << c.y;
    }
}

TEST_F(AppEngineTest, EscapePostsTheQuitThatEndsTheLoop)
{
    engine->OnKeyDown(VK_ESCAPE);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, NULL, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(engine->Run(), 0);
}

TEST_F(AppEngineTest, TheWindowIsTheRequestedSizeWithItsProjection)
{
    EXPECT_EQ(engine->width, 800);
    EXPECT_EQ(engine->height, 600);
    EXPECT_EQ(engine->maxDimension, 800);
    EXPECT_NE(engine->hglrc, nullptr);
    // The centre maps to (0, 0) and the longer side spans -1 ... 1 at the initial sensitivity.
    EXPECT_FLOAT_EQ(engine->NormalizeMouseX(MAKELPARAM(400, 300)), 0.0f);
    EXPECT_FLOAT_EQ(engine->NormalizeMouseX(MAKELPARAM(0, 300)), -1.0f);
    EXPECT_FLOAT_EQ(engine->NormalizeMouseY(MAKELPARAM(400, 600)), 0.75f);
    EXPECT_FLOAT_EQ(engine->NormalizeMouseX(MAKELPARAM(-400, 300)), -2.0f); // signed words
}

TEST_F(AppEngineTest, TheCursorIsHiddenOnceUntilTheWindowGoes)
{
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // One hide: showing once brings the display count back to 0, and the cursor back.
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    ShowCursor(FALSE);
    delete engine;
    engine = nullptr;
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// The application engine with the generated assets: the real world under the frame cycle.
class AppEngineFramesTest : public EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        previous = getcwd(nullptr, 0);
        ASSERT_EQ(chdir(ASSETS_DIR), 0) << "the assets are generated by the build";
        engine = new CAppEngine("OpenGL Game", false, 800, 600, 16);
        ASSERT_TRUE(engine->CanRun());
        world = engine->GetWorld();
        camera = engine->GetCamera();
    }
    void TearDown() override
    {
        delete engine;
        EXPECT_EQ(chdir(previous), 0);
        free(previous);
        EXPECT_EQ(boxes, std::vector<std::string>{});
        EngineTest::TearDown();
    }
    static float Distance(const CEntity* a, const CEntity* b)
    {
        return (a->position - b->position).Length();
    }

    CAppEngine* engine = nullptr;
    CWorld* world = nullptr;
    CCamera* camera = nullptr;
    char* previous = nullptr;
};

TEST_F(AppEngineFramesTest, ALongFrameSimulatesAtMostOneSecondInShortSteps)
{
    CEntity* first = world->entity1;
    engine->RunFrame(0.02f);
    ASSERT_FLOAT_EQ(first->velocity.z, 15.0f);
    CVector3 start = first->position;
    engine->RunFrame(0.05f);
    EXPECT_NEAR((first->position - start).Length(), 0.75f, 1e-3f);
    // A twenty-second stall moves the characters one second's run, not twenty.
    start = first->position;
    engine->RunFrame(20.0f);
    CVector3 run = first->position - start;
    EXPECT_NEAR(std::sqrt(run.x * run.x + run.z * run.z), 15.0f, 1e-2f);
    EXPECT_FLOAT_EQ(first->lastDeltaTime, 0.1f);
}

TEST_F(AppEngineFramesTest, ALongFrameNearTheMeetingStillStopsBothCharacters)
{
    CEntity* first = world->entity1;
    CEntity* second = world->entity2;
    engine->RunFrame(0.02f);
    // Half a second apart: one frame of 0.9 s would carry them 27 units, through each other.
    first->position = CVector3(100.0f - 10.6f, first->position.y, 100.0f - 10.6f);
    second->position = CVector3(100.0f + 10.6f, second->position.y, 100.0f + 10.6f);
    engine->RunFrame(0.9f);
    EXPECT_EQ(first->velocity, CVector3(0, 0, 0));
    EXPECT_EQ(second->velocity, CVector3(0, 0, 0));
    // They stop within one step's run (1.5 units each) of touching.
    EXPECT_LE(Distance(first, second), 12.5f);
    EXPECT_GT(Distance(first, second), 12.5f - 2 * 1.5f);
}

TEST_F(AppEngineFramesTest, TheCameraCoastingThroughALongFrameSlowsDownWithoutTurningBack)
{
    engine->RunFrame(0.02f);
    camera->position = CVector3(500.0f, 0.0f, 500.0f);
    camera->velocity = CVector3(0.0f, 0.0f, 10.0f);
    engine->RunFrame(5.0f);
    // Ten steps of a tenth: each keeps 85 % of the speed, and every one moves the camera forward.
    EXPECT_NEAR(camera->velocity.z, 10.0f * std::pow(0.85f, 10), 1e-3f);
    EXPECT_GT(camera->velocity.z, 0.0f);
    EXPECT_GT(camera->position.x, 500.0f);
    float travelled = 0.0f;
    for (int step = 0; step < 10; ++step)
        travelled += 0.1f * 10.0f * std::pow(0.85f, step);
    EXPECT_NEAR(camera->position.x - 500.0f, travelled, 1e-2f);
}

TEST_F(AppEngineFramesTest, TheLegsKeepPaceWithTheRunAtFourAndAtSixtyFramesASecond)
{
    // Each drawn frame moves the animation on by 7 keyframes a second times the time simulated
    // since the frame before, however many steps that time was cut into. A drawn frame advances at
    // most one keyframe, so at 4 frames a second every frame shows the next keyframe.
    struct Case
    {
        float frameTime;
        int frames;
        int advances; // keyframe pairs moved on while the characters run for 2 s
    } cases[] = {{1.0f / 60.0f, 120, 13}, {0.25f, 8, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frameTime);
        CEntity* first = world->entity1;
        first->position = CVector3(0.0f, first->position.y, 0.0f);
        engine->RunFrame(c.frameTime);
        int advances = 0;
        for (int frame = 0; frame < c.frames; ++frame)
        {
            int fromFrame = first->fromFrame;
            float blend = first->blend;
            engine->RunFrame(c.frameTime);
            ASSERT_EQ(first->velocity.z, 15.0f) << "still running at frame " << frame;
            float step = blend >= 1.0f ? first->blend : first->blend - blend;
            if (c.frameTime <= 0.1f)
                ASSERT_EQ(step, first->animSpeed * c.frameTime) << frame;
            else
                ASSERT_NEAR(step, first->animSpeed * c.frameTime, 1e-5f) << frame;
            advances += first->fromFrame != fromFrame;
        }
        EXPECT_EQ(advances, c.advances);
    }
}
