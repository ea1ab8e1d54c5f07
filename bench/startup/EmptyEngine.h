// EmptyEngine.h: the program's window and camera with no world: the start-up floor of SDL, Mesa and
// the window.
#pragma once

#include "app/Engine.h"

class CEmptyEngine : public CEngine
{
  public:
    // Opens the window as the program does and creates a camera; no terrain, models or sound.
    CEmptyEngine(const char* title, bool fullScreen, int width, int height, int bits);
    ~CEmptyEngine() override;

    // The frame cycle without the world's passes: poll, prepare, camera, swap.
    void RunFrame(float deltaTime) override;
    // Depth test on, colour and depth cleared, identity modelview, as the program prepares a frame.
    void PrepareFrame() override;
    CCamera* GetCamera() override { return camera; }

    CCamera* camera; // owned
};
