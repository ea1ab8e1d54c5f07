// ClipFixture.cpp: the shared set-up and drawing of the tests of the browser build's cut and cull.
#include "tests/gl/ClipFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/web/gl/WebGl.h"
#include "scene/Camera.h"
#include "terrain/Terrain.h"
#include "tests/gl/Feedback.h"
#include "tests/gl/GlContext.h"

// Sends the same corners either straight to Mesa or through the WebGl calls, and turns what GL
// makes of them into numbers that can be compared. A caller sets the modelview matrix, with
// LookFrom or by hand, then hands a drawing function to FedBack for window-space polygons or to
// Picture for RGBA bytes. Area and Compare reduce those results to an area or a difference. SetUp
// supplies the projection, viewport and bound texture that the drawing relies on, and TearDown
// puts the earlier GL state back.
const DrawCalls kMesa = {glBegin, glEnd, glTexCoord2f, glVertex3f};
const DrawCalls kCut = {WebGlBegin, WebGlEnd, WebGlTexCoord2f, WebGlVertex3f};
const Shape kShapes[2] = {Shape::strips, Shape::triangles};

void DrawInEye(const DrawCalls& calls, GLenum mode, const std::vector<CVector3>& corners)
{
    calls.begin(mode);
    for (const CVector3& c : corners)
    {
        // The texture coordinate goes first, because a vertex takes the coordinate current when it
        // is sent.
        calls.texCoord(10 * c.x, 10 * c.z);
        calls.vertex(c.x, c.y, c.z);
    }
    calls.end();
}

double Area(const std::vector<Polygon>& polygons)
{
    // Each polygon is split into a fan from corner 0, which holds for convex polygons. The square
    // (0,0), (4,0), (4,4), (0,4) gives 8 + 8 = 16. Taking each triangle's absolute value keeps
    // opposite windings from cancelling.
    double area = 0;
    for (const Polygon& p : polygons)
        for (size_t k = 1; k + 1 < p.size(); ++k)
            area += std::fabs((p[k].x - p[0].x) * (p[k + 1].y - p[0].y) -
                              (p[k + 1].x - p[0].x) * (p[k].y - p[0].y)) /
                    2;
    return area;
}

void Compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, double* rmse,
             int* differing)
{
    // b must be at least as long as a, whose size alone bounds the loop, and a must hold a pixel
    // or the mean divides by zero.
    double sum = 0;
    *differing = 0;
    for (size_t p = 0; p + 3 < a.size(); p += 4)
    {
        // The largest channel difference decides the pixel. The limit 255 * 3 / 100 is 7 in whole
        // numbers, so a difference of 8 counts and 7 does not.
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

void ClipFixture::SetUp()
{
    // This saves the matrix mode, viewport, enables and texture binding, but not the matrices,
    // which are pushed separately.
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

void ClipFixture::TearDown()
{
    glDeleteTextures(1, &texture);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // glPopMatrix works on the selected stack, so each is selected first; glPopAttrib comes last
    // and restores the matrix mode too.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A 64 x 64 texture whose coordinates show in every channel: a checker of 8-texel squares in red, s
// rising in green and t in blue; linear, repeating, without mipmaps.
void ClipFixture::MakeTexture()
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
    // Back to GL's default by hand, since glPushAttrib does not cover pixel storage.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The default minifying filter needs mipmaps; without this the texture would be incomplete and
    // not applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void ClipFixture::LookFrom(const View& view)
{
    CCamera camera;
    camera.position = CVector3(view.x, terrain->HeightAt(view.x, view.z) + 10, view.z);
    camera.yaw = view.yaw;
    camera.pitch = view.pitch;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.Animate(0);
}

void ClipFixture::Corner(const DrawCalls& calls, int row, int column)
{
    // Row 2, column 3 gets the coordinate (0.75, 0.5) at x 150, z 100, so s = x / 200 and t = z /
    // 200.
    calls.texCoord(column * 0.25f, row * 0.25f);
    calls.vertex(column * 50.0f, Sample(row, column) * 175.0f, row * 50.0f);
}

void ClipFixture::DrawGround(const DrawCalls& calls, Shape shape, int firstRow, int lastRow,
                             int firstColumn, int lastColumn)
{
    // A cell's corners as the terrain sends them, 0 to 3: row i, columns j and j + 1, then row
    // i + 1 likewise; as triangles, wound as the strip winds them.
    static const std::vector<int> stripCorners = {0, 1, 2, 3};
    static const std::vector<int> triangleCorners = {0, 1, 2, 2, 1, 3};
    const bool strips = shape == Shape::strips;
    // The last cell starts at 254, as its far corners use sample 255.
    for (int i = std::max(firstRow, 0); i < std::min(lastRow, 255); ++i)
    {
        calls.begin(strips ? GL_TRIANGLE_STRIP : GL_TRIANGLES);
        // In a strip, corners 2 and 3 also join the next cell's 0 and 1 into two more triangles,
        // which lie over the cells' own but face the other way.
        for (int j = std::max(firstColumn, 0); j < std::min(lastColumn, 255); ++j)
            for (int k : strips ? stripCorners : triangleCorners)
                Corner(calls, i + k / 2, j + k % 2);
        calls.end();
    }
}

void ClipFixture::DrawAround(const View& view, const DrawCalls& calls, Shape shape)
{
    // For x 1010 the column is 20, so columns 15 to 24 are drawn; DrawGround clips ranges that
    // leave the terrain.
    const int row = int(view.z / 50), column = int(view.x / 50);
    DrawGround(calls, shape, row - 5, row + 5, column - 5, column + 5);
}

// Reads the polygons of a GL_3D_COLOR_TEXTURE feedback buffer.
static std::vector<Polygon> ParseFeedback(const std::vector<float>& buffer, int used)
{
    std::vector<Polygon> polygons;
    for (const std::vector<const float*>& corners : ReadFeedbackPolygons(buffer, used))
    {
        Polygon polygon;
        // Floats 3 to 6 are the colour, which is skipped. The values are copied because the next
        // FedBack overwrites the buffer.
        for (const float* c : corners)
            polygon.push_back({c[0], c[1], c[2], c[7], c[8]});
        polygons.push_back(polygon);
    }
    return polygons;
}

std::vector<Polygon> ClipFixture::FedBack(const std::function<void()>& draw)
{
    static std::vector<float> buffer(1 << 22);
    // GL requires the buffer to be set before feedback mode is entered.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative number on
    // overflow.
    const int used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer overflow";
    return ParseFeedback(buffer, used);
}

std::vector<unsigned char> ClipFixture::Picture(const std::function<void()>& draw)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // White under GL_MODULATE leaves the texture's colours unchanged.
    glColor3f(1, 1, 1);
    draw();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    return ReadPixels();
}
