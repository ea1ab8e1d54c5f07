// NearClipTest.cpp: the browser build's near-plane cut (WebGlBegin ... WebGlEnd) against Mesa's
// own clipping: what it hands on, read back in feedback mode, and the picture it makes.
#include "platform/web/gl/WebGl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/gl.h"
#include "tests/gl/ClipFixture.h"
#include "tests/gl/GlCallLog.h"
#include "tests/gl/GlContext.h"

// Views that see ground which reaches behind the near plane: looking level or a little down, where
// the plane through the eye meets the ground just below it.
static const View kViews[] = {
    {"the start: over the corner sample, along the edge", 0, 0, 0, 0},
    {"the start, turned toward the diagonal", 0, 0, 45, 0},
    {"over a sample on the diagonal, turned back", 2000, 2000, 225, 0},
    {"over a sample, along a row", 6400, 6400, 90, 0},
    {"between samples, a little down: edges cut midway", 1010, 2030, 100, -10},
};

// Something drawn and the view it is seen in. Its corners' texture coordinates are s = x * sPerX
// and t = z * tPerZ of their world position, so that a corner made anywhere along an edge can be
// checked.
struct Scene
{
    std::string what;
    std::function<void()> look; // sets the modelview matrix
    std::function<void(const DrawCalls&)> draw;
    double sPerX, tPerZ;
};

class NearClip : public ClipFixture
{
  protected:
    // Every scene the cut is checked in.
    static std::vector<Scene> Scenes();
};

// The ground seen from each view, as strips and as triangles, and primitives right in front of
// the eye that cross the near plane inside the view (the ground never does: ten units below the
// eye it meets the plane far outside the view).
std::vector<Scene> NearClip::Scenes()
{
    std::vector<Scene> scenes;
    for (const View& view : kViews)
        for (Shape shape : kShapes)
            scenes.push_back(
                {std::string(view.what) + (shape == Shape::strips ? ", strips" : ", triangles"),
                 [view] { LookFrom(view); },
                 [view, shape](const DrawCalls& calls) { DrawAround(view, calls, shape); },
                 1 / 200.0, 1 / 200.0});
    const struct
    {
        const char* what;
        GLenum mode;
        std::vector<CVector3> corners;
    } inEye[] = {
        {"a floor strip from behind the plane to beyond it",
         GL_TRIANGLE_STRIP,
         {{-0.08f, -0.02f, -0.03f},
          {-0.08f, -0.02f, -0.6f},
          {-0.02f, -0.02f, -0.03f},
          {-0.02f, -0.02f, -0.6f},
          {0.04f, -0.02f, -0.03f},
          {0.04f, -0.02f, -0.6f},
          {0.1f, -0.02f, -0.03f},
          {0.1f, -0.02f, -0.6f}}},
        {"triangles with one and with two corners behind the plane",
         GL_TRIANGLES,
         {{0, -0.01f, -0.04f},
          {-0.06f, -0.03f, -0.5f},
          {0.06f, -0.03f, -0.5f},
          {-0.03f, 0.02f, -0.05f},
          {0.03f, 0.02f, -0.05f},
          {0, 0.03f, -0.7f}}},
        {"a strip with corners in the eye's plane",
         GL_TRIANGLE_STRIP,
         {{-0.05f, -0.02f, 0},
          {-0.05f, -0.02f, -0.4f},
          {0.05f, -0.02f, 0},
          {0.05f, -0.02f, -0.4f}}},
    };
    for (const auto& c : inEye)
        scenes.push_back({c.what, [] { glLoadIdentity(); },
                          [c](const DrawCalls& calls) { DrawInEye(calls, c.mode, c.corners); }, 10,
                          10});
    return scenes;
}

// The world point under a fed-back corner, from its window position and depth.
static void WorldOf(const FedCorner& corner, double world[3])
{
    double model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluUnProject(corner.x, corner.y, corner.z, model, projection, viewport, &world[0], &world[1],
                 &world[2]);
}

TEST_F(NearClip, HandsOnOnlyTrianglesInFrontWithTextureCoordinatesAlongTheCut)
{
    for (const Scene& scene : Scenes())
    {
        SCOPED_TRACE(scene.what);
        scene.look();
        // With depth clamping Mesa cuts nothing at the near plane itself, so the fed-back depths
        // are those of what the cut hands on: none may lie behind the near plane (window depth 0).
        glEnable(GL_DEPTH_CLAMP);
        const std::vector<Polygon> polygons = FedBack([&] { scene.draw(kCut); });
        glDisable(GL_DEPTH_CLAMP);
        ASSERT_FALSE(polygons.empty());
        int behind = 0, checked = 0, wrong = 0;
        for (const Polygon& polygon : polygons)
            for (const FedCorner& corner : polygon)
            {
                behind += corner.z < -1e-5f;
                // The depth read back is precise enough to find the corner's world position
                // within about 100 units of the eye (window depth 0.999).
                if (corner.z > 0.999f)
                    continue;
                double world[3];
                WorldOf(corner, world);
                const bool right = std::fabs(corner.s - world[0] * scene.sPerX) < 1e-3 &&
                                   std::fabs(corner.t - world[2] * scene.tPerZ) < 1e-3;
                if (!right && wrong++ == 0)
                    ADD_FAILURE() << "texture coordinate (" << corner.s << ", " << corner.t
                                  << ") at world x " << world[0] << ", z " << world[2];
                ++checked;
            }
        EXPECT_EQ(behind, 0) << "corners behind the near plane";
        EXPECT_EQ(wrong, 0) << "of " << checked << " corners with a wrong texture coordinate";
        EXPECT_GT(checked, 0);
    }
}

TEST_F(NearClip, CoversWhatMesaCoversFacingTheSameWay)
{
    // Culling one face at a time: a triangle of the cut wound the other way, lost or doubled,
    // changes the area of one of the two sets.
    for (const Scene& scene : Scenes())
        for (GLenum culled : {GL_BACK, GL_FRONT})
        {
            SCOPED_TRACE(scene.what + (culled == GL_BACK ? ", front faces" : ", back faces"));
            scene.look();
            glEnable(GL_CULL_FACE);
            glCullFace(culled);
            const double mesa = Area(FedBack([&] { scene.draw(kMesa); }));
            const double cut = Area(FedBack([&] { scene.draw(kCut); }));
            glDisable(GL_CULL_FACE);
            EXPECT_NEAR(cut, mesa, 1e-4 * mesa + 1);
        }
}

TEST_F(NearClip, DrawsMesasPicture)
{
    for (const Scene& scene : Scenes())
    {
        SCOPED_TRACE(scene.what);
        scene.look();
        const std::vector<unsigned char> mesa = Picture([&] { scene.draw(kMesa); });
        const std::vector<unsigned char> cut = Picture([&] { scene.draw(kCut); });
        int drawn = 0;
        for (size_t p = 0; p < mesa.size(); p += 4)
            drawn += mesa[p] + mesa[p + 1] + mesa[p + 2] > 0;
        EXPECT_GT(drawn, kGlTestWidth * kGlTestHeight / 50) << "little in view";
        // The two differ only by rounding where the cut's corners meet Mesa's (an RMSE of at most
        // 0.00015 here, no pixel by more than 3 %); corners that take an end's texture coordinate
        // instead of one along the edge make an RMSE of 0.005 to 0.2.
        double rmse;
        int differing;
        Compare(cut, mesa, &rmse, &differing);
        EXPECT_LT(rmse, 0.001);
        EXPECT_LE(differing, 50);
    }
}

TEST_F(NearClip, BeginsWhatItWasGivenAStripStillOneStrip)
{
    // Without the cull to the view, which leaves out primitives that cannot show at all.
    WebGlCullToView(false);
    for (const Scene& scene : Scenes())
    {
        SCOPED_TRACE(scene.what);
        scene.look();
        ResetGlCallLog();
        FedBack([&] { scene.draw(kMesa); });
        const GlCallLog sent = TheGlCallLog();
        ResetGlCallLog();
        FedBack([&] { scene.draw(kCut); });
        ASSERT_FALSE(sent.begins.empty());
        EXPECT_EQ(TheGlCallLog().begins, sent.begins) << "one primitive each, of its mode";
        EXPECT_EQ(TheGlCallLog().ends, sent.ends);
    }
    WebGlCullToView(true);
}

TEST_F(NearClip, PassesPrimitivesWhollyInFrontOnUnchanged)
{
    const struct
    {
        const char* what;
        View view;
        int firstRow, lastRow, firstColumn, lastColumn; // cells drawn
    } cases[] = {
        {"the start, the cells ahead of the first column", kViews[0], 0, 5, 1, 6},
        {"the diagonal, the cells ahead", kViews[2], 33, 39, 33, 39},
    };
    for (const auto& c : cases)
        for (Shape shape : kShapes)
        {
            SCOPED_TRACE(std::string(c.what) +
                         (shape == Shape::strips ? ", strips" : ", triangles"));
            LookFrom(c.view);
            const auto draw = [&](const DrawCalls& calls)
            {
                return FedBack(
                    [&] {
                        DrawGround(calls, shape, c.firstRow, c.lastRow, c.firstColumn,
                                   c.lastColumn);
                    });
            };
            const std::vector<Polygon> mesa = draw(kMesa), cut = draw(kCut);
            ASSERT_FALSE(mesa.empty());
            ASSERT_EQ(cut.size(), mesa.size());
            for (size_t p = 0; p < mesa.size(); ++p)
            {
                ASSERT_EQ(cut[p].size(), mesa[p].size()) << "polygon " << p;
                for (size_t k = 0; k < mesa[p].size(); ++k)
                {
                    const FedCorner &a = cut[p][k], &b = mesa[p][k];
                    ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.s == b.s && a.t == b.t)
                        << "polygon " << p << ", corner " << k;
                }
            }
        }
}

TEST_F(NearClip, DropsPrimitivesWhollyBehindTheNearPlane)
{
    // Eye coordinates: in view, but nearer than the near plane at 0.1, or behind the eye. With
    // depth clamping Mesa draws the first kind itself.
    const struct
    {
        const char* what;
        GLenum mode;
        std::vector<CVector3> corners;
        bool mesaDraws;
    } cases[] = {
        {"a triangle between the eye and the plane",
         GL_TRIANGLES,
         {{-0.02f, -0.01f, -0.05f}, {0.02f, -0.01f, -0.05f}, {0, 0.02f, -0.08f}},
         true},
        {"a strip between the eye and the plane",
         GL_TRIANGLE_STRIP,
         {{-0.02f, -0.01f, -0.05f},
          {0.02f, -0.01f, -0.05f},
          {-0.02f, 0.02f, -0.09f},
          {0.02f, 0.02f, -0.09f}},
         true},
        {"a strip behind the eye",
         GL_TRIANGLE_STRIP,
         {{-1, -1, 1}, {1, -1, 1}, {-1, 1, 3}, {1, 1, 3}},
         false},
    };
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_CLAMP);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FedBack([&] { DrawInEye(kMesa, c.mode, c.corners); }).empty(), !c.mesaDraws);
        EXPECT_TRUE(FedBack([&] { DrawInEye(kCut, c.mode, c.corners); }).empty());
    }
    glDisable(GL_DEPTH_CLAMP);
}
