// NearClipTest.cpp: the browser build's near-plane cut (WebGlBegin ... WebGlEnd) against Mesa's
// own clipping: what it hands on, read back in feedback mode, and the picture it makes.
#include "platform/web/gl/WebGl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gl.h"
#include "scene/Camera.h"
#include "terrain/Terrain.h"
#include "tests/gl/Feedback.h"
#include "tests/gl/GlCallLog.h"
#include "tests/gl/GlContext.h"
#include "tests/gl/TerrainFixture.h"

// One way of sending immediate-mode corners: straight to Mesa, or through the cut.
struct DrawCalls
{
    void (*begin)(GLenum);
    void (*end)();
    void (*texCoord)(GLfloat, GLfloat);
    void (*vertex)(GLfloat, GLfloat, GLfloat);
};

static const DrawCalls kMesa = {glBegin, glEnd, glTexCoord2f, glVertex3f};
static const DrawCalls kCut = {WebGlBegin, WebGlEnd, WebGlTexCoord2f, WebGlVertex3f};

// A camera view over the demo's terrain, ten units above the ground as the world keeps it.
struct View
{
    const char* what;
    float x, z, yaw, pitch;
};

// Views that see ground which reaches behind the near plane: looking level or a little down, where
// the plane through the eye meets the ground just below it.
static const View kViews[] = {
    {"the start: over the corner sample, along the edge", 0, 0, 0, 0},
    {"the start, turned toward the diagonal", 0, 0, 45, 0},
    {"over a sample on the diagonal, turned back", 2000, 2000, 225, 0},
    {"over a sample, along a row", 6400, 6400, 90, 0},
    {"between samples, a little down: edges cut midway", 1010, 2030, 100, -10},
};

// A fed-back corner: window position and depth, and texture coordinate.
struct FedCorner
{
    float x, y, z, s, t;
};
typedef std::vector<FedCorner> Polygon;

// Reads the polygons of a GL_3D_COLOR_TEXTURE feedback buffer.
static std::vector<Polygon> ParseFeedback(const std::vector<float>& buffer, int used)
{
    std::vector<Polygon> polygons;
    for (const std::vector<const float*>& corners : ReadFeedbackPolygons(buffer, used))
    {
        Polygon polygon;
        for (const float* c : corners)
            polygon.push_back({c[0], c[1], c[2], c[7], c[8]});
        polygons.push_back(polygon);
    }
    return polygons;
}

// The ground as the terrain sends it, or as separate triangles.
enum class Shape
{
    strips,
    triangles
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

// Corners given in eye coordinates, each with s = 10 x and t = 10 z.
static void DrawInEye(const DrawCalls& calls, GLenum mode, const std::vector<CVector3>& corners)
{
    calls.begin(mode);
    for (const CVector3& c : corners)
    {
        calls.texCoord(10 * c.x, 10 * c.z);
        calls.vertex(c.x, c.y, c.z);
    }
    calls.end();
}

static const Shape kShapes[] = {Shape::strips, Shape::triangles};

class NearClip : public TerrainFixture
{
  protected:
    void SetUp() override
    {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluPerspective(54.0, 800.0 / 600.0, 0.1f, 200.0); // the window's projection
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glViewport(0, 0, kGlTestWidth, kGlTestHeight);
        MakeTexture();
    }
    void TearDown() override
    {
        glDeleteTextures(1, &texture);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // A 64 x 64 texture whose coordinates show in every channel: a checker of 8-texel squares in
    // red, s rising in green and t in blue; linear, repeating, without mipmaps.
    void MakeTexture()
    {
        std::vector<uint8_t> texels(64 * 64 * 3);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
            {
                uint8_t* texel = &texels[(y * 64 + x) * 3];
                texel[0] = ((x / 8 + y / 8) % 2) ? 230 : 30;
                texel[1] = uint8_t(x * 4);
                texel[2] = uint8_t(y * 4);
            }
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 64, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }

    // The camera's own view from the view's place, ten above the ground there.
    static void LookFrom(const View& view)
    {
        CCamera camera;
        camera.position = CVector3(view.x, terrain->HeightAt(view.x, view.z) + 10, view.z);
        camera.yaw = view.yaw;
        camera.pitch = view.pitch;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera.Animate(0);
    }

    // The corner of sample (row, column), with the terrain's texture coordinate (a quarter per
    // cell) and position.
    static void Corner(const DrawCalls& calls, int row, int column)
    {
        calls.texCoord(column * 0.25f, row * 0.25f);
        calls.vertex(column * 50.0f, Sample(row, column) * 175.0f, row * 50.0f);
    }

    // The cells of rows and columns [first, last) as the terrain draws them (one strip a row, four
    // corners a cell), or as one primitive of two triangles a cell per row.
    static void DrawGround(const DrawCalls& calls, Shape shape, int firstRow, int lastRow,
                           int firstColumn, int lastColumn)
    {
        // A cell's corners as the terrain sends them, 0 to 3: row i, columns j and j + 1, then row
        // i + 1 likewise; as triangles, wound as the strip winds them.
        static const std::vector<int> stripCorners = {0, 1, 2, 3};
        static const std::vector<int> triangleCorners = {0, 1, 2, 2, 1, 3};
        const bool strips = shape == Shape::strips;
        for (int i = std::max(firstRow, 0); i < std::min(lastRow, 255); ++i)
        {
            calls.begin(strips ? GL_TRIANGLE_STRIP : GL_TRIANGLES);
            for (int j = std::max(firstColumn, 0); j < std::min(lastColumn, 255); ++j)
                for (int k : strips ? stripCorners : triangleCorners)
                    Corner(calls, i + k / 2, j + k % 2);
            calls.end();
        }
    }

    // The ground within five cells of the view's place: all that reaches inside the far plane.
    static void DrawAround(const View& view, const DrawCalls& calls, Shape shape)
    {
        const int row = int(view.z / 50), column = int(view.x / 50);
        DrawGround(calls, shape, row - 5, row + 5, column - 5, column + 5);
    }

    // The polygons GL feeds back for what `draw` sends.
    template <typename Draw> static std::vector<Polygon> FedBack(Draw draw)
    {
        static std::vector<float> buffer(1 << 22);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        const int used = glRenderMode(GL_RENDER);
        EXPECT_GE(used, 0) << "feedback buffer overflow";
        return ParseFeedback(buffer, used);
    }

    // The picture of what `draw` sends, textured, depth-tested, on black.
    template <typename Draw> static std::vector<unsigned char> Picture(Draw draw)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glColor3f(1, 1, 1);
        draw();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        return ReadPixels();
    }

    // Every scene the cut is checked in.
    static std::vector<Scene> Scenes();

    GLuint texture = 0;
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

// The area in pixels of the polygons GL feeds back.
static double Area(const std::vector<Polygon>& polygons)
{
    double area = 0;
    for (const Polygon& p : polygons)
        for (size_t k = 1; k + 1 < p.size(); ++k)
            area += std::fabs((p[k].x - p[0].x) * (p[k + 1].y - p[0].y) -
                              (p[k + 1].x - p[0].x) * (p[k].y - p[0].y)) /
                    2;
    return area;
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

// Root-mean-square difference of two RGBA pictures over their colour channels, 0 ... 1, and the
// number of pixels that differ by more than 3 % in any channel.
static void Compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                    double* rmse, int* differing)
{
    double sum = 0;
    *differing = 0;
    for (size_t p = 0; p + 3 < a.size(); p += 4)
    {
        int most = 0;
        for (int c = 0; c < 3; ++c)
        {
            const int d = int(a[p + c]) - int(b[p + c]);
            sum += double(d) * d;
            most = std::max(most, std::abs(d));
        }
        *differing += most > 255 * 3 / 100;
    }
    *rmse = std::sqrt(sum / (a.size() / 4 * 3)) / 255;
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
