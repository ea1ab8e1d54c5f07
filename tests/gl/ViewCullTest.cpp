// ViewCullTest.cpp: the browser build's cull to the view (WebGlBegin ... WebGlEnd) against Mesa's
// own clipping: primitives inside, beyond and across each side of the view volume and across the
// near plane; nothing that shows is lost (read back in feedback mode), and nothing that lies wholly
// beyond a side of the view volume is sent.
#include "platform/web/gl/WebGl.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/gl.h"
#include "tests/gl/ClipFixture.h"
#include "tests/gl/GlCallLog.h"

// Something drawn through one way of sending corners, and the view it is seen in.
struct CullScene
{
    std::string what;
    std::function<void()> look; // sets the modelview matrix
    std::function<void(const DrawCalls&)> draw;
    bool crossesNearPlane; // cut there, so Mesa's polygons and the cut's differ in their corners
};

// Corners in eye coordinates at depth 10, where the view reaches 6.79 to each side and 5.10 up and
// down; each primitive once as a triangle and once as a strip of two triangles (the second made
// with one more corner).
struct EyeCase
{
    const char* what;
    std::vector<CVector3> corners; // three or four
    bool crossesNearPlane;
};

static const EyeCase kEyeCases[] = {
    {"inside", {{-1, -1, -10}, {1, -1, -10}, {0, 1, -10}, {1, 1, -10}}, false},
    {"beyond the left side", {{-20, -1, -10}, {-15, -1, -10}, {-18, 1, -10}, {-15, 1, -10}}, false},
    {"beyond the right side", {{15, -1, -10}, {20, -1, -10}, {18, 1, -10}, {20, 1, -10}}, false},
    {"below the bottom", {{-1, -20, -10}, {1, -20, -10}, {0, -15, -10}, {1, -15, -10}}, false},
    {"above the top", {{-1, 15, -10}, {1, 15, -10}, {0, 20, -10}, {1, 20, -10}}, false},
    {"nearer than the near plane",
     {{-0.02f, -0.01f, -0.05f},
      {0.02f, -0.01f, -0.05f},
      {0, 0.02f, -0.08f},
      {0.02f, 0.02f, -0.08f}},
     false},
    {"behind the eye", {{-1, -1, 5}, {1, -1, 5}, {0, 1, 5}, {1, 1, 5}}, false},
    {"beyond the far plane", {{-1, -1, -300}, {1, -1, -300}, {0, 1, -250}, {1, 1, -250}}, false},
    {"across the left side", {{-10, -1, -10}, {-3, -1, -10}, {-6, 1, -10}, {-3, 1, -10}}, false},
    {"across the right side", {{3, -1, -10}, {10, -1, -10}, {6, 1, -10}, {10, 1, -10}}, false},
    {"across the bottom", {{-1, -8, -10}, {1, -8, -10}, {0, -2, -10}, {1, -2, -10}}, false},
    {"across the top", {{-1, 2, -10}, {1, 2, -10}, {0, 8, -10}, {1, 8, -10}}, false},
    {"across the far plane", {{-1, -1, -150}, {1, -1, -250}, {0, 1, -250}, {1, 1, -150}}, false},
    {"around the view: each corner beyond a side, no side beyond all three",
     {{-100, -100, -10}, {100, -100, -10}, {0, 100, -10}, {100, 100, -10}},
     false},
    {"across the near plane",
     {{0, -0.01f, -0.04f}, {-0.06f, -0.03f, -0.5f}, {0.06f, -0.03f, -0.5f}, {0.06f, 0.01f, -0.05f}},
     true},
};

// A strip at depth 10, a bottom and a top corner at each x in turn: runs inside, across the right
// side and beyond it, so that the runs left out sit at its start, its middle and its end, an odd
// number of triangles among them (the piece after it must keep its winding).
static std::vector<CVector3> ZigzagStrip()
{
    const float xs[] = {-30, -25, -4, -2, 20, 22, 24, 0, 2, 30, 35};
    std::vector<CVector3> corners;
    for (float x : xs)
    {
        corners.push_back({x, -1, -10});
        corners.push_back({x, 1, -10});
    }
    corners.push_back({40, -1, -10}); // one more: the strip ends beyond the right side
    return corners;
}

class ViewCull : public ClipFixture
{
  protected:
    static std::vector<CullScene> Scenes();
};

std::vector<CullScene> ViewCull::Scenes()
{
    std::vector<CullScene> scenes;
    for (const EyeCase& c : kEyeCases)
    {
        const std::vector<CVector3> triangle(c.corners.begin(), c.corners.begin() + 3);
        scenes.push_back({std::string(c.what) + ", a triangle", [] { glLoadIdentity(); },
                          [triangle](const DrawCalls& calls)
                          { DrawInEye(calls, GL_TRIANGLES, triangle); },
                          c.crossesNearPlane});
        scenes.push_back({std::string(c.what) + ", a strip", [] { glLoadIdentity(); },
                          [c](const DrawCalls& calls)
                          { DrawInEye(calls, GL_TRIANGLE_STRIP, c.corners); },
                          c.crossesNearPlane});
    }
    scenes.push_back({"a strip in and out of the view", [] { glLoadIdentity(); },
                      [](const DrawCalls& calls)
                      { DrawInEye(calls, GL_TRIANGLE_STRIP, ZigzagStrip()); },
                      false});
    // The ground as the engine sends it at the program's start: 80 x 80 cells, of which the far
    // plane leaves a few near the eye; corners of the first row lie in the eye's plane.
    const View start = {"the start", 0, 0, 0, 0};
    for (Shape shape : kShapes)
        scenes.push_back(
            {shape == Shape::strips ? "the ground at the start, strips"
                                    : "the ground at the start, triangles",
             [start] { LookFrom(start); },
             [shape](const DrawCalls& calls) { DrawGround(calls, shape, 0, 80, 0, 80); }, true});
    return scenes;
}

// Projection times model-view as GL holds them now, in double precision (column-major).
static std::array<double, 16> ClipMatrix()
{
    double model[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    std::array<double, 16> out{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                out[column * 4 + row] += projection[k * 4 + row] * model[column * 4 + k];
    return out;
}

// The sides of the view volume a corner lies clearly beyond, a bit each: by more than a
// thousandth of its coordinates' size, for corners on a side (ground at the far plane's distance)
// may be sent, since rounding could put them either way.
static unsigned Beyond(const std::array<double, 16>& m, const std::array<float, 3>& p)
{
    double clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    unsigned bits = 0;
    for (int axis = 0; axis < 3; ++axis)
    {
        const double slack = 1e-3 * (std::fabs(clip[axis]) + std::fabs(clip[3]));
        bits |= clip[axis] < -clip[3] - slack ? 1u << (2 * axis) : 0;
        bits |= clip[axis] > clip[3] + slack ? 2u << (2 * axis) : 0;
    }
    return bits;
}

// The triangles the cut sent, as GlCallLog saw its corners, that lie wholly beyond one side of the
// view volume; triangles with a corner repeated (the joins of a strip's pieces) have no area and
// are not counted.
static int SentWhollyBeyondASide(const GlCallLog& log)
{
    const std::array<double, 16> m = ClipMatrix();
    int beyond = 0;
    for (size_t p = 0; p < log.begins.size(); ++p)
    {
        const std::vector<std::array<float, 3>>& v = log.corners[p];
        const size_t step = log.begins[p] == GL_TRIANGLE_STRIP ? 1 : 3;
        for (size_t k = 0; k + 2 < v.size(); k += step)
        {
            if (v[k] == v[k + 1] || v[k + 1] == v[k + 2] || v[k] == v[k + 2])
                continue;
            beyond += (Beyond(m, v[k]) & Beyond(m, v[k + 1]) & Beyond(m, v[k + 2])) != 0;
        }
    }
    return beyond;
}

TEST_F(ViewCull, SendsNothingWhollyBeyondASideAndBeginsOnlyWhatShows)
{
    for (const CullScene& scene : Scenes())
    {
        SCOPED_TRACE(scene.what);
        scene.look();
        ResetGlCallLog();
        const bool mesaShows = !FedBack([&] { scene.draw(kMesa); }).empty();
        ResetGlCallLog();
        FedBack([&] { scene.draw(kCut); });
        const GlCallLog sent = TheGlCallLog();
        EXPECT_EQ(SentWhollyBeyondASide(sent), 0) << "triangles sent that cannot show";
        if (!mesaShows)
            EXPECT_TRUE(sent.begins.empty()) << "a primitive begun that cannot show";
        else
            EXPECT_FALSE(sent.begins.empty());
    }
}

// The polygons with an area, in the order fed back.
static std::vector<Polygon> WithArea(const std::vector<Polygon>& polygons)
{
    std::vector<Polygon> kept;
    for (const Polygon& p : polygons)
        if (Area({p}) > 0)
            kept.push_back(p);
    return kept;
}

static bool Same(const Polygon& a, const Polygon& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k].x != b[k].x || a[k].y != b[k].y || a[k].z != b[k].z || a[k].s != b[k].s ||
            a[k].t != b[k].t)
            return false;
    return true;
}

TEST_F(ViewCull, LosesNothingThatShowsFacingTheSameWay)
{
    // Culling one face at a time: a triangle of the cut lost, or wound the other way, changes what
    // one of the two faces shows. Where nothing is cut at the near plane, Mesa's clipping of what
    // the cut sends is Mesa's clipping of what it was given, polygon for polygon.
    for (const CullScene& scene : Scenes())
        for (GLenum culled : {GL_BACK, GL_FRONT})
        {
            SCOPED_TRACE(scene.what + (culled == GL_BACK ? ", front faces" : ", back faces"));
            scene.look();
            glEnable(GL_CULL_FACE);
            glCullFace(culled);
            const std::vector<Polygon> mesa = WithArea(FedBack([&] { scene.draw(kMesa); }));
            const std::vector<Polygon> cut = WithArea(FedBack([&] { scene.draw(kCut); }));
            glDisable(GL_CULL_FACE);
            if (scene.crossesNearPlane)
            {
                EXPECT_NEAR(Area(cut), Area(mesa), 1e-4 * Area(mesa) + 1);
                continue;
            }
            ASSERT_EQ(cut.size(), mesa.size());
            for (size_t p = 0; p < mesa.size(); ++p)
                EXPECT_TRUE(Same(cut[p], mesa[p])) << "polygon " << p;
        }
}
