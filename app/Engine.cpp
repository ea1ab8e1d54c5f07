// Engine.cpp: the engine's message loop, frame timing, frame cycle and polled input.
#include "app/Engine.h"

#include <cmath>

#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "platform/dinput.h"
#include "platform/gl.h"
#include "scene/Camera.h"
#include "scene/World.h"

// Process-wide: the counter value of the previous frame, taken from the first timer once.
static bool haveLastCount = false;
static int64_t lastCount = 0;

// Process-wide: seconds that must still pass before the next polled left-button event.
static float buttonCooldown = 0.0f;
static const float kButtonInterval = 0.5f;

// A longer frame is simulated in equal steps no longer than this, so the collision search sees the
// characters every 1.5 units of their run and the camera's damping stays a slowing-down (it
// reverses past 0.67 s). Frames up to this long are one step of exactly their own time.
static const float kMaxStepTime = 0.1f;
// The most time one frame simulates: slow frames up to a second keep real time; after a longer
// stall (a suspended process, a window dragged, a debugger) the world resumes where it stopped, at
// the cost of ten steps at most.
static const float kMaxFrameTime = 1.0f;
static const int kMaxSteps = 10;

// The polled keys, tested in this order, and the virtual keys they raise.
static const struct
{
    int keyCode;
    int virtualKey;
} kPolledKeys[] = {
    {DIK_W, VK_UP},          {DIK_S, VK_DOWN},  {DIK_A, VK_LEFT},
    {DIK_D, VK_RIGHT},       {DIK_ADD, VK_ADD}, {DIK_SUBTRACT, VK_SUBTRACT},
    {DIK_ESCAPE, VK_ESCAPE},
};

CEngine::CEngine(const char* title, bool fullScreen, int width, int height, int bits)
    : COGLWindow(title, fullScreen, width, height, bits), timer(nullptr)
{
}

int CEngine::Run()
{
    timer = new CFrameTimer();
    LARGE_INTEGER value;
    if (QueryPerformanceFrequency(&value))
    {
        timer->frequency = value.QuadPart;
        QueryPerformanceCounter(&value);
        timer->startCount = value.QuadPart;
    }
    int exitCode = 0;
    for (;;)
    {
        RunFrame(NextFrameTime());
        if (!HandleMessages(&exitCode))
            break;
    }
    delete timer;
    timer = nullptr;
    return exitCode;
}

float CEngine::NextFrameTime()
{
    if (!haveLastCount)
    {
        lastCount = timer->startCount;
        haveLastCount = true;
    }
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Without a counter frequency there is no time base: frames then take no time.
    double seconds =
        timer->frequency > 0 ? double(now.QuadPart - lastCount) / double(timer->frequency) : 0.0;
    lastCount = now.QuadPart;
    return static_cast<float>(seconds);
}

bool CEngine::HandleMessages(int* exitCode)
{
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_NOREMOVE))
    {
        if (!GetMessageA(&message, NULL, 0, 0))
        {
            *exitCode = static_cast<int>(message.wParam);
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

static float SimulatedTime(float deltaTime)
{
    return deltaTime < kMaxFrameTime ? deltaTime : kMaxFrameTime;
}

int CEngine::SimulationSteps(float deltaTime)
{
    int steps = static_cast<int>(std::ceil(SimulatedTime(deltaTime) / kMaxStepTime));
    if (steps > kMaxSteps)
        return kMaxSteps;
    return steps > 1 ? steps : 1;
}

float CEngine::SimulationStepTime(float deltaTime)
{
    return SimulatedTime(deltaTime) / SimulationSteps(deltaTime);
}

void CEngine::RunFrame(float deltaTime)
{
    CCamera* camera = GetCamera();
    CWorld* world = GetWorld();
    if (inputReady)
        PollInput(deltaTime);
    PrepareFrame();
    float stepTime = SimulationStepTime(deltaTime);
    for (int step = SimulationSteps(deltaTime); step > 1; --step)
    {
        // Only the last step's view is drawn: the earlier look-at matrices are dropped.
        world->Prepare();
        glPushMatrix();
        camera->Animate(stepTime);
        glPopMatrix();
        world->Update(stepTime);
    }
    world->Prepare();
    camera->Animate(stepTime);
    world->Update(stepTime);
    world->Render(camera);
    SwapBuffers(hdc);
}

void CEngine::PollInput(float deltaTime)
{
    buttonCooldown -= deltaTime;
    if (buttonCooldown < 0.0f)
        buttonCooldown = 0.0f;
    input->Update();

    if (input->mouse)
        OnMouseMoveRel(input->mouse->state.lX, input->mouse->state.lY);
    if (input->keyboard)
        for (const auto& key : kPolledKeys)
            if (input->keyboard->keys[key.keyCode] & 0x80)
                OnKeyDown(key.virtualKey);
    if (input->mouse && (input->mouse->state.rgbButtons[0] & 0x80) && buttonCooldown == 0.0f)
    {
        OnLButtonDown(0.0f, 0.0f);
        buttonCooldown = kButtonInterval;
    }
}
