// Engine.h: the real-time engine: the timed message loop and the fixed order of work in a frame.
#pragma once

#include "app/FrameTimer.h"
#include "app/OGLWindow.h"

class CCamera;
class CWorld;

class CEngine : public COGLWindow
{
  public:
    // Opens the window; adds nothing of its own.
    CEngine(const char* title, bool fullScreen, int width, int height, int bits);
    ~CEngine() override {}

    // Runs frames until a WM_QUIT arrives, handling every waiting message between two frames;
    // returns the quit message's wParam.
    int Run();

    // One frame: poll (with DirectInput up), prepare, then for each simulation step world prepare,
    // camera and world update, then render and swap. Needs a camera and a world from GetCamera and
    // GetWorld.
    virtual void RunFrame(float deltaTime);
    virtual void PrepareFrame() {}
    virtual CCamera* GetCamera() { return nullptr; }
    virtual CWorld* GetWorld() { return nullptr; }
    // Reads the devices and raises OnMouseMoveRel, OnKeyDown and the rate-limited OnLButtonDown.
    virtual void PollInput(float deltaTime);

    // How many simulation steps a frame of deltaTime seconds takes: 1 up to a tenth of a second,
    // one more for each further tenth, and 10 from one second on (a frame simulates at most one
    // second).
    static int SimulationSteps(float deltaTime);
    // The length of each of those equal steps: deltaTime itself for a frame of one step.
    static float SimulationStepTime(float deltaTime);

    // Handles every waiting message, as Run does between frames; false once WM_QUIT has been taken,
    // with its wParam in exitCode.
    bool HandleMessages(int* exitCode);

    CFrameTimer* timer; // owned while Run runs

  private:
    float NextFrameTime();
};
