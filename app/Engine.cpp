// Engine.cpp: the engine's message loop, frame timing, frame cycle and polled input.
#include "app/Engine.h"

#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "platform/dinput.h"
#include "scene/Camera.h"
#include "scene/World.h"

// Process-wide: the counter value of the previous frame, taken from the first timer once.
static bool haveLastCount = false;
static int64_t lastCount = 0;

// Process-wide: seconds that must still pass before the next polled left-button event.
static float buttonCooldown = 0.0f;
static const float kButtonInterval = 0.5f;

// The polled keys, tested in this order, and the virtual keys they raise.
static const struct
{
    int keyCode;
    int virtualKey;
} kPolledKeys[] = {
    {DIK_W, VK_UP},         {DIK_S, VK_DOWN},   {DIK_A, VK_LEFT}, {DIK_D, VK_RIGHT},
    {DIK_ADD, VK_ADD},      {DIK_SUBTRACT, VK_SUBTRACT},         {DIK_ESCAPE, VK_ESCAPE},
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
    double seconds = timer->frequency > 0 ? double(now.QuadPart - lastCount) / double(timer->frequency) : 0.0;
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

void CEngine::RunFrame(float deltaTime)
{
    CCamera* camera = GetCamera();
    CWorld* world = GetWorld();
    if (inputReady)
        PollInput(deltaTime);
    PrepareFrame();
    world->Prepare();
    camera->Animate(deltaTime);
    world->Update(deltaTime);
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
