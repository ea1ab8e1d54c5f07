// SceneGlTest.cpp: what the render walk and the camera leave on the modelview matrix, in a real context.
#include "scene/Camera.h"
#include "scene/Object.h"

#include <gtest/gtest.h>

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

// The matrix gluLookAt gives for an eye and a centre, with y up.
static std::vector<float> LookAt(double ex, double ey, double ez, double cx, double cy, double cz)
{
    glLoadIdentity();
    gluLookAt(ex, ey, ez, cx, cy, cz, 0, 1, 0);
    return Modelview();
}

static void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << "element " << i;
}

TEST(CameraView, AnimateSetsTheLookAtViewOfItsNewPosition)
{
    glMatrixMode(GL_MODELVIEW);
    struct Case
    {
        float yaw, pitch, vx, vz, y;
    } cases[] = {{0, 0, 0, 0, 0}, {90, 30, 3, 4, 12.5f}, {-45, -60, -2, 10, 100}};
    for (const Case& c : cases)
    {
        CCamera camera;
        camera.yaw = c.yaw;
        camera.pitch = c.pitch;
        camera.velocity = CVector3(c.vx, 0, c.vz);
        camera.position.y = c.y;
        glLoadIdentity();
        camera.Animate(0.5f);
        std::vector<float> actual = Modelview();
        ExpectNear(actual, LookAt(camera.position.x, camera.position.y, camera.position.z, camera.lookAt.x,
                                  camera.lookAt.y, camera.lookAt.z));
    }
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
    ExpectNear(Modelview(), LookAt(0, 0, 0, 1, 0, 0));
}
