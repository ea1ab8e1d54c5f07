// Camera.cpp: the camera's per-frame motion and view.
#include "scene/Camera.h"

#include <cmath>

#include "platform/gl.h"

// Moves and aims the viewer once per frame. Angles are limited first, because the heading and the
// look-at point are computed from them. The steps use the velocity from before it is slowed, and
// the view is built from the position they lead to. Height is only read here.
static const float kDegToRad = 0.017453292f;
// Single-precision pi / 180 widened to double: the sideways direction uses this one.
static const double kDegToRadSide = 0.017453293005625408;
static const float kMaxStep = 15.0f;
static const float kSlowDown = -1.5f;

static float LimitStep(float step)
{
    if (step > kMaxStep)
        return kMaxStep;
    if (step < -kMaxStep)
        return -kMaxStep;
    return step;
}

CCamera::CCamera()
    : position(0, 0, 0), velocity(0, 0, 0), acceleration(0, 0, 0), lookAt(0, 0, 1), up(0, 1, 0),
      forward(lookAt), right(1, 0, 0), yaw(0.0f), pitch(0.0f)
{
}

void CCamera::Animate(float deltaTime)
{
    if (yaw >= 360.0f || yaw <= -360.0f)
        yaw = 0.0f;
    if (pitch > 60.0f)
        pitch = 60.0f;
    if (pitch < -60.0f)
        pitch = -60.0f;

    float cosYaw = std::cos(yaw * kDegToRad);
    float sinYaw = std::sin(yaw * kDegToRad);
    float sinPitch = std::sin(pitch * kDegToRad);

    float forwardStep = LimitStep(deltaTime * velocity.z);
    float sideStep = LimitStep(deltaTime * velocity.x);

    // The slowing is proportional to speed: a deltaTime of 0.1 leaves 1 - 1.5 * 0.1 = 0.85 of the
    // velocity.
    if (velocity.Length() > 0.0f)
        acceleration = velocity * kSlowDown;
    velocity += acceleration * deltaTime;

    double side = (yaw + 90.0) * kDegToRadSide;
    position.x = static_cast<float>(position.x + sideStep * std::cos(side) + forwardStep * cosYaw);
    position.z = static_cast<float>(position.z + sideStep * std::sin(side) + forwardStep * sinYaw);

    // The horizontal offset keeps length 1 at every pitch, so the line of sight never becomes
    // parallel to the fixed up vector.
    lookAt = CVector3(position.x + cosYaw, position.y + sinPitch, position.z + sinYaw);
    gluLookAt(position.x, position.y, position.z, lookAt.x, lookAt.y, lookAt.z, 0.0, 1.0, 0.0);
}
