// SceneGlTest.cpp: what the render walk and the camera leave on the modelview matrix, in a real
// context.
#include "scene/Camera.h"
#include "scene/Object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gl.h"

static std::vector<float> Modelview()
{
    std::vector<float> m(16);
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// Translates in its render hook and records the x translation its hook sees.
class Mover : public CObject
{
  public:
    Mover(float shift, std::vector<float>* seen) : shift(shift), seen(seen) {}
    void OnRender(CCamera*) override
    {
        seen->push_back(Modelview()[12]);
        glTranslatef(shift, 0, 0);
    }
    float shift;
    std::vector<float>* seen;
};

TEST(RenderWalk, AParentsTransformReachesItsChildrenButNotItsSiblings)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<float> seen;
    Mover* root = new Mover(100, &seen);
    Mover* a = new Mover(10, &seen);
    Mover* child = new Mover(1, &seen);
    Mover* b = new Mover(0, &seen);
    a->AttachTo(root);
    child->AttachTo(a);
    b->AttachTo(root);

    root->RenderTree(nullptr);
    EXPECT_EQ(seen, (std::vector<float>{0, 100, 110, 100}));
    EXPECT_FLOAT_EQ(Modelview()[12], 0.0f); // every push was popped
    delete root;
}

// The view matrix of an eye looking along a direction with y up, from its basis: side s = f x up,
// up u = s x f, f the unit direction; rows s, u, -f, then the eye moved to the origin
// (column-major).
static std::vector<float> ViewAlong(const double eye[3], const double direction[3])
{
    double length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                              direction[2] * direction[2]);
    double f[3] = {direction[0] / length, direction[1] / length, direction[2] / length};
    double s[3] = {-f[2], 0.0, f[0]}; // f x (0, 1, 0)
    double sideLength = std::sqrt(s[0] * s[0] + s[2] * s[2]);
    s[0] /= sideLength;
    s[2] /= sideLength;
    double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
    auto dot = [&](const double* a) { return a[0] * eye[0] + a[1] * eye[1] + a[2] * eye[2]; };
    return {float(s[0]),    float(u[0]),    float(-f[0]),  0,
            float(s[1]),    float(u[1]),    float(-f[1]),  0,
            float(s[2]),    float(u[2]),    float(-f[2]),  0,
            float(-dot(s)), float(-dot(u)), float(dot(f)), 1};
}

static void ExpectClose(const std::vector<float>& actual, const std::vector<float>& expected,
                        const char* what)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 2e-5 * std::fmax(1.0, std::fabs(expected[i])))
            << what << " [" << i << "]";
}

TEST(CameraView, AnimateSetsTheLookAtViewOfItsNewPosition)
{
    glMatrixMode(GL_MODELVIEW);
    // Half a second from the origin at height y: the camera steps vz / 2 along its heading (cos
    // yaw, sin yaw) and vx / 2 to its right (the heading turned by 90 degrees), then looks along
    // (cos yaw, sin pitch, sin yaw).
    const double toRadians = 3.14159265358979323846 / 180.0;
    struct Case
    {
        float yaw, pitch, vx, vz, y;
    } cases[] = {
        {0, 0, 0, 0, 0}, {90, 30, 3, 4, 12.5f}, {-45, -60, -2, 10, 100}, {200, 45, 0, -6, 3}};
    for (const Case& c : cases)
    {
        std::string label = "yaw " + std::to_string(c.yaw) + " pitch " + std::to_string(c.pitch);
        CCamera camera;
        camera.yaw = c.yaw;
        camera.pitch = c.pitch;
        camera.velocity = CVector3(c.vx, 0, c.vz);
        camera.position.y = c.y;
        glLoadIdentity();
        camera.Animate(0.5f);
        double yaw = c.yaw * toRadians, side = yaw + 90.0 * toRadians;
        double eye[3] = {0.5 * c.vz * std::cos(yaw) + 0.5 * c.vx * std::cos(side), c.y,
                         0.5 * c.vz * std::sin(yaw) + 0.5 * c.vx * std::sin(side)};
        double direction[3] = {std::cos(yaw), std::sin(c.pitch * toRadians), std::sin(yaw)};
        ExpectClose(Modelview(), ViewAlong(eye, direction), label.c_str());
    }
    // Worked by hand: at yaw 90 the view runs along +z, so world x points to the screen's left; the
    // eye at height 10 moves the world 10 down.
    CCamera camera;
    camera.yaw = 90;
    camera.position.y = 10;
    glLoadIdentity();
    camera.Animate(0.5f);
    ExpectClose(Modelview(), {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, -10, 0, 1},
                "yaw 90 by hand");
}

TEST(CameraView, AFreshCameraLooksFromTheOriginAlongX)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    CCamera camera;
    camera.Animate(0.016f);
    EXPECT_EQ(camera.position, CVector3(0, 0, 0));
    EXPECT_EQ(camera.lookAt, CVector3(1, 0, 0));
    EXPECT_EQ(camera.acceleration, CVector3(0, 0, 0));
    // Along +x with y up: the screen's right is +z and its depth -x.
    ExpectClose(Modelview(), {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}, "fresh");
}
