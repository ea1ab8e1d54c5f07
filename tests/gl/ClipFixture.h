// ClipFixture.h: what the tests of the browser build's immediate-mode cut and cull share: the two
// ways of sending corners (straight to Mesa, or through WebGlBegin ... WebGlEnd), the ground seen
// from a camera, and what Mesa feeds back or draws of it.
#pragma once

#include <functional>
#include <vector>

#include "platform/gl.h"
#include "scene/Vector3.h"
#include "tests/gl/TerrainFixture.h"

// One way of sending immediate-mode corners: straight to Mesa, or through the cut.
struct DrawCalls
{
    void (*begin)(GLenum);
    void (*end)();
    void (*texCoord)(GLfloat, GLfloat);
    void (*vertex)(GLfloat, GLfloat, GLfloat);
};

extern const DrawCalls kMesa;
extern const DrawCalls kCut;

// A camera view over the demo's terrain, ten units above the ground as the world keeps it.
struct View
{
    const char* what;
    float x, z, yaw, pitch;
};

// A fed-back corner: window position and depth, and texture coordinate.
struct FedCorner
{
    float x, y, z, s, t;
};
typedef std::vector<FedCorner> Polygon;

// The ground as the terrain sends it, or as separate triangles.
enum class Shape
{
    strips,
    triangles
};

extern const Shape kShapes[2];

// Corners given in eye coordinates, each with s = 10 x and t = 10 z.
void DrawInEye(const DrawCalls& calls, GLenum mode, const std::vector<CVector3>& corners);
// The area in pixels of the polygons GL feeds back.
double Area(const std::vector<Polygon>& polygons);
// Root-mean-square difference of two RGBA pictures over their colour channels, 0 ... 1, and the
// number of pixels that differ by more than 3 % in any channel.
void Compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, double* rmse,
             int* differing);

// The window's projection and viewport, a texture whose coordinates show in the picture, and the
// demo's terrain.
class ClipFixture : public TerrainFixture
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // The camera's own view from the view's place, ten above the ground there.
    static void LookFrom(const View& view);
    // The cells of rows and columns [first, last) as the terrain draws them (one strip a row, four
    // corners a cell), or as one primitive of two triangles a cell per row.
    static void DrawGround(const DrawCalls& calls, Shape shape, int firstRow, int lastRow,
                           int firstColumn, int lastColumn);
    // The ground within five cells of the view's place: all that reaches inside the far plane.
    static void DrawAround(const View& view, const DrawCalls& calls, Shape shape);
    // The polygons GL feeds back for what `draw` sends.
    static std::vector<Polygon> FedBack(const std::function<void()>& draw);
    // The picture of what `draw` sends, textured, depth-tested, on black.
    static std::vector<unsigned char> Picture(const std::function<void()>& draw);

  private:
    void MakeTexture();
    // The corner of sample (row, column), with the terrain's texture coordinate (a quarter per
    // cell) and position.
    static void Corner(const DrawCalls& calls, int row, int column);

    GLuint texture = 0;
};
