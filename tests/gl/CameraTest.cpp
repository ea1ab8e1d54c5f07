// CameraTest.cpp: the camera's angle limits, motion, step limits and slowing down (Animate sets the
// GL view).
#include "scene/Camera.h"

#include <gtest/gtest.h>

#include "platform/gl.h"

// Runs single frames of the camera and compares the resulting angles, position, velocity,
// acceleration and look-at point with values worked out by hand. Most cases pass through this
// helper, which sets the angles and velocity, clears the modelview matrix because Animate changes
// the GL view, and hands back the camera after one step. A current GL context is therefore needed
// even though the checks read just the camera's fields.
static CCamera Animated(float yaw, float pitch, CVector3 velocity, float deltaTime)
{
    CCamera camera;
    camera.yaw = yaw;
    camera.pitch = pitch;
    camera.velocity = velocity;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.Animate(deltaTime);
    return camera;
}

TEST(Camera, AnglesAreResetAndLimitedBeforeTheViewIsComputed)
{
    struct Case
    {
        float yaw, pitch, yawAfter, pitchAfter;
    } cases[] = {
        {360, 0, 0, 0},           {370, 0, 0, 0}, {-360, 0, 0, 0},  {359.9f, 0, 359.9f, 0},
        {-359.9f, 0, -359.9f, 0}, {0, 75, 0, 60}, {0, -75, 0, -60}, {0, 60, 0, 60},
    };
    for (const Case& c : cases)
    {
        CCamera camera = Animated(c.yaw, c.pitch, CVector3(), 0.1f);
        EXPECT_FLOAT_EQ(camera.yaw, c.yawAfter) << "yaw " << c.yaw;
        EXPECT_FLOAT_EQ(camera.pitch, c.pitchAfter) << "pitch " << c.pitch;
    }
    // A yaw of 370 is set to zero, not reduced: the view looks along +x.
    CCamera camera = Animated(370, 0, CVector3(), 0.1f);
    EXPECT_NEAR(camera.lookAt.x, 1.0f, 1e-6);
    EXPECT_NEAR(camera.lookAt.z, 0.0f, 1e-6);
}

// For velocity 2 and a frame of 0.5, the camera moves 2 * 0.5 = 1, the acceleration becomes -1.5 *
// 2 = -3, and the velocity ends at 2 - 3 * 0.5 = 0.5. With velocity 80 the step of 40 is cut to
// 15, but the slowing still works from the full 80.
TEST(Camera, MovesByTheOldVelocityThenSlowsDown)
{
    struct Case
    {
        CVector3 velocity;
        float deltaTime;
        float x, z; // position after the frame, at yaw 0
        CVector3 velocityAfter;
        CVector3 accelerationAfter;
    } cases[] = {
        {CVector3(0, 0, 2), 0.5f, 1, 0, CVector3(0, 0, 0.5f), CVector3(0, 0, -3)},
        {CVector3(0, 0, 2), 1.0f, 2, 0, CVector3(0, 0, -1),
         CVector3(0, 0, -3)}, // a long frame reverses
        {CVector3(0, 0, 80), 0.5f, 15, 0, CVector3(0, 0, 20),
         CVector3(0, 0, -120)}, // step limited to 15
        {CVector3(0, 0, -80), 0.5f, -15, 0, CVector3(0, 0, -20), CVector3(0, 0, 120)},
        {CVector3(3, 0, 0), 1.0f, 0, 3, CVector3(-1.5f, 0, 0),
         CVector3(-4.5f, 0, 0)}, // right of +x is +z
        {CVector3(0, 4, 0), 0.5f, 0, 0, CVector3(0, 1, 0),
         CVector3(0, -6, 0)}, // y moves nothing, decays
    };
    for (const Case& c : cases)
    {
        CCamera camera = Animated(0, 0, c.velocity, c.deltaTime);
        EXPECT_NEAR(camera.position.x, c.x, 1e-5);
        EXPECT_NEAR(camera.position.z, c.z, 1e-5);
        EXPECT_EQ(camera.position.y, 0.0f);
        EXPECT_NEAR(camera.velocity.x, c.velocityAfter.x, 1e-5);
        EXPECT_NEAR(camera.velocity.y, c.velocityAfter.y, 1e-5);
        EXPECT_NEAR(camera.velocity.z, c.velocityAfter.z, 1e-5);
        EXPECT_NEAR(camera.acceleration.x, c.accelerationAfter.x, 1e-5);
        EXPECT_NEAR(camera.acceleration.y, c.accelerationAfter.y, 1e-5);
        EXPECT_NEAR(camera.acceleration.z, c.accelerationAfter.z, 1e-5);
    }
}

// With zero velocity the acceleration is not recomputed from it, so the preset 2 stays and adds 2
// * 0.5 = 1 to the velocity.
TEST(Camera, AtRestTheOldAccelerationStillActs)
{
    CCamera camera;
    camera.acceleration = CVector3(0, 0, 2);
    camera.position.y = 42;
    glLoadIdentity();
    camera.Animate(0.5f);
    EXPECT_EQ(camera.acceleration, CVector3(0, 0, 2));
    EXPECT_FLOAT_EQ(camera.velocity.z, 1.0f);
    EXPECT_FLOAT_EQ(camera.position.z, 0.0f); // the step used the velocity from before
    EXPECT_FLOAT_EQ(camera.position.y, 42.0f);
}

// At yaw 90 the step of 2 * 0.5 = 1 goes along +z, unshortened by the pitch. The look-at point
// rises by sin 30 = 0.5, while its horizontal offset stays 1 instead of shrinking to cos 30.
TEST(Camera, ForwardFollowsTheHeadingAndPitchRaisesTheLookAtPoint)
{
    CCamera camera = Animated(90, 30, CVector3(0, 0, 2), 0.5f);
    EXPECT_NEAR(camera.position.x, 0.0f, 1e-5);
    EXPECT_NEAR(camera.position.z, 1.0f, 1e-5);
    EXPECT_NEAR(camera.lookAt.y - camera.position.y, 0.5f, 1e-6);
    EXPECT_NEAR(camera.lookAt.z - camera.position.z, 1.0f, 1e-6);
}
