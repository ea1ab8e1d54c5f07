// EmptyEngine.cpp: the window-only engine used as the floor of the start-up benchmark.
#include "bench/startup/EmptyEngine.h"

#include "platform/gl.h"
#include "scene/Camera.h"

// Runs a frame cycle that draws nothing, so its cost is the window's own. The base constructor
// runs first, so if it throws, no camera has been allocated.
CEmptyEngine::CEmptyEngine(const char* title, bool fullScreen, int width, int height, int bits)
    : CEngine(title, fullScreen, width, height, bits), camera(new CCamera())
{
}

CEmptyEngine::~CEmptyEngine()
{
    delete camera;
}

void CEmptyEngine::PrepareFrame()
{
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
}

void CEmptyEngine::RunFrame(float deltaTime)
{
    // Polling waits for inputReady; the swap comes last.
    if (inputReady)
        PollInput(deltaTime);
    PrepareFrame();
    camera->Animate(deltaTime);
    SwapBuffers(hdc);
}
