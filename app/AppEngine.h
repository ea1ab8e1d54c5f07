// AppEngine.h: the program's engine: owns the camera and the world and turns keys and mouse into
// camera motion.
#pragma once

#include "app/Engine.h"

class CAppEngine : public CEngine
{
  public:
    // Opens the window, then creates the camera and the world (which loads the scene and starts the
    // sound).
    CAppEngine(const char* title, bool fullScreen, int width, int height, int bits);
    // Deletes the world, then the camera, then the window's own resources.
    ~CAppEngine() override;

    void OnLButtonDown(float x, float y) override { (void)x, (void)y; }
    // Turns the camera by the relative motion times the mouse sensitivity.
    void OnMouseMoveRel(int dx, int dy) override;
    // Turns the camera one fixed step per axis toward the side of the centre the pointer is on.
    void OnMouseMove(int x, int y, int width, int height) override;
    // Escape quits; the arrows change the camera's speeds; keypad + and - the sensitivity (at least
    // 0.05).
    void OnKeyDown(int virtualKey) override;
    // Depth test on, colour and depth cleared, identity modelview.
    void PrepareFrame() override;
    CCamera* GetCamera() override { return camera; }
    CWorld* GetWorld() override { return world; }

    // False when the world could not be set up (its sound failed): the program then ends without a
    // frame.
    bool CanRun() const;

    CCamera* camera; // owned; deleted after the world
    CWorld* world;   // owned
};
