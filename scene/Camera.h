// Camera.h: the viewer: moves over the ground, turns by yaw and pitch, slows down, sets the view.
#pragma once

#include "scene/Vector3.h"

class CCamera
{
  public:
    // At the origin, at rest, looking along +x once animated.
    CCamera();

    // One frame: limits the angles, moves by the old velocity (at most 15 units per axis of
    // motion), slows down, and multiplies the current matrix by the look-at view.
    void Animate(float deltaTime);

    // Read and written directly by the controls, the world and the terrain.
    CVector3 position; // eye point; the world sets y every frame
    CVector3 velocity; // z forward along the heading, x to the right; y only counts in the slowing
    CVector3 acceleration; // set by the slowing-down rule
    CVector3 lookAt;       // recomputed by every Animate
    CVector3 up;           // set once, read by nothing
    CVector3 forward;      // set once, read by nothing
    CVector3 right;        // set once, read by nothing
    float yaw;             // degrees; 0 looks along +x, 90 along +z; back to 0 at +-360
    float pitch;           // degrees, positive up, kept within -60 ... 60
};
