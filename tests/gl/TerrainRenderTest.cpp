// TerrainRenderTest.cpp: what the terrain sends to OpenGL around the camera, read back in feedback
// mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/gl.h"
#include "scene/Camera.h"
#include "terrain/Terrain.h"
#include "tests/gl/GlCallLog.h"
#include "tests/gl/Feedback.h"
#include "tests/gl/GlContext.h"
#include "tests/gl/TerrainFixture.h"

// One vertex of a fed-back triangle, back in world units.
struct TerrainFedVertex
{
    float x, y, z;
    float r, g, b, a;
    float s, t;
};

struct TerrainFrame
{
    std::vector<TerrainFedVertex> triangles; // three vertices per triangle
    int begins = 0;                          // glBegin calls, all checked to be triangle strips
    int ends = 0;
};

// Feedback window coordinates are x / 16, z / 16 and y / 500 + 0.25 (see DrawFrom); undo that.
static TerrainFedVertex FromFeedback(const float* v)
{
    return {v[0] * 16.0f, (v[2] - 0.25f) * 500.0f, v[1] * 16.0f, v[3], v[4], v[5], v[6], v[7],
            v[8]};
}

// Reads the triangles out of a feedback buffer of GL_3D_COLOR_TEXTURE vertices.
static std::vector<TerrainFedVertex> ParseFeedback(const std::vector<float>& buffer, int used)
{
    std::vector<TerrainFedVertex> vertices;
    for (const std::vector<const float*>& polygon : ReadFeedbackPolygons(buffer, used))
    {
        EXPECT_EQ(polygon.size(), 3u);
        for (const float* corner : polygon)
            vertices.push_back(FromFeedback(corner));
    }
    return vertices;
}

// Renders the terrain seen from (x, z) into a feedback buffer. The transformation is a top view
// that maps the whole ground (x and z 0 ... 12,800, heights 0 ... 175) inside the clip volume, so
// nothing is clipped.
static TerrainFrame DrawFrom(CTerrain& terrain, float x, float z)
{
    static std::vector<float> buffer(4 * 1024 * 1024);
    // Column-major: clip x = x / 6400 - 1, clip y = z / 6400 - 1, clip z = y / 250 - 0.5.
    const float view[16] = {1 / 6400.0f, 0,           0, 0, 0,  0,  1 / 250.0f, 0,
                            0,           1 / 6400.0f, 0, 0, -1, -1, -0.5f,      1};
    glViewport(0, 0, 800, 800);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(view);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);

    CCamera camera;
    camera.position = CVector3(x, 0, z);
    ResetGlCallLog();
    terrain.OnRender(&camera);

    TerrainFrame frame;
    const int used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer overflow";
    frame.triangles = ParseFeedback(buffer, used);
    frame.begins = static_cast<int>(TheGlCallLog().begins.size());
    frame.ends = TheGlCallLog().ends;
    for (unsigned int mode : TheGlCallLog().begins)
        EXPECT_EQ(mode, static_cast<unsigned int>(GL_TRIANGLE_STRIP));
    glViewport(0, 0, kGlTestWidth, kGlTestHeight);
    glLoadIdentity();
    return frame;
}

static int Cell(float world)
{
    return static_cast<int>(std::lround(world / 50.0f));
}

class TerrainRender : public TerrainFixture
{
};

TEST_F(TerrainRender, RowsAndColumnsAroundTheCamera)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* what;
        float x, z;
        int strips;                               // begun and ended
        int firstRow, lastRow, firstCol, lastCol; // of the cells drawn; lastRow < firstRow: none
    } cases[] = {
        {"origin", 0, 0, 80, 0, 79, 0, 79},
        {"cell 128", 6400, 6400, 160, 48, 207, 48, 207},
        {"half a cell off: 161 columns", 6425, 6400, 160, 48, 207, 48, 208},
        {"cell 250: row 255 never starts a cell", 6400, 12500, 85, 170, 254, 48, 207},
        {"cell 10.5: first row raised to 0", 0, 525, 91, 0, 90, 0, 79},
        {"far column side", 12500, 0, 80, 0, 79, 170, 254},
        {"cell -100: no strip begun", 0, -5000, 0, 0, -1, 0, -1},
        {"x at cell -100: empty strips", -5000, 0, 80, 0, -1, 0, -1},
        {"x far beyond the ground: empty strips", 1e30f, 0, 80, 0, -1, 0, -1},
        {"z far beyond the ground", 0, 1e30f, 0, 0, -1, 0, -1},
        {"z far before the ground", 0, -1e30f, 0, 0, -1, 0, -1},
        {"NaN", nan, nan, 0, 0, -1, 0, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const TerrainFrame frame = DrawFrom(*terrain, c.x, c.z);
        EXPECT_EQ(frame.begins, c.strips);
        EXPECT_EQ(frame.ends, c.strips);
        const int rows = c.lastRow - c.firstRow + 1;
        const int cols = c.lastCol - c.firstCol + 1;
        // Four vertices per cell in one strip per row: 4 x cols - 2 triangles per row.
        const size_t triangles = rows > 0 ? static_cast<size_t>(rows * (4 * cols - 2)) : 0;
        ASSERT_EQ(frame.triangles.size(), 3 * triangles);
        if (triangles == 0)
            continue;
        int minRow = 1 << 30, maxRow = -1, minCol = 1 << 30, maxCol = -1;
        for (const TerrainFedVertex& v : frame.triangles)
        {
            minRow = std::min(minRow, Cell(v.z));
            maxRow = std::max(maxRow, Cell(v.z));
            minCol = std::min(minCol, Cell(v.x));
            maxCol = std::max(maxCol, Cell(v.x));
        }
        // Cells (i, j) reach rows i + 1 and columns j + 1 with their far corners.
        EXPECT_EQ(minRow, c.firstRow);
        EXPECT_EQ(maxRow, c.lastRow + 1);
        EXPECT_EQ(minCol, c.firstCol);
        EXPECT_EQ(maxCol, c.lastCol + 1);
    }
}

TEST_F(TerrainRender, VerticesCarrySampleHeightsAndRepeatingTextureCoordinates)
{
    const TerrainFrame frame = DrawFrom(*terrain, 6400, 6400);
    ASSERT_FALSE(frame.triangles.empty());
    for (const TerrainFedVertex& v : frame.triangles)
    {
        const int col = Cell(v.x);
        const int row = Cell(v.z);
        ASSERT_NEAR(v.x, col * 50.0f, 0.01f);
        ASSERT_NEAR(v.z, row * 50.0f, 0.01f);
        ASSERT_NEAR(v.y, Sample(row, col) * 175.0f, 0.01f) << row << "," << col;
        ASSERT_NEAR(v.s, col * 0.25f, 1e-5f);
        ASSERT_NEAR(v.t, row * 0.25f, 1e-5f);
        ASSERT_EQ(v.r + v.g + v.b + v.a, 4.0f) << "drawn in white";
    }
}

TEST_F(TerrainRender, CellVerticesInOrder)
{
    // The first triangle of the strip is the first cell's first three vertices, in the order sent:
    // (row 48, col 48), (48, 49), (49, 48).
    const TerrainFrame frame = DrawFrom(*terrain, 6400, 6400);
    ASSERT_GE(frame.triangles.size(), 3u);
    const int expected[3][2] = {{48, 48}, {48, 49}, {49, 48}};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(Cell(frame.triangles[k].z), expected[k][0]) << k;
        EXPECT_EQ(Cell(frame.triangles[k].x), expected[k][1]) << k;
    }
}

TEST_F(TerrainRender, LeavesFogBlendAndTextureState)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    glColor3f(0.2f, 0.3f, 0.4f);
    DrawFrom(*terrain, 0, -5000); // the state is set even when no ground is in reach

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));

    GLint value = 0;
    const struct
    {
        GLenum name;
        GLint expected;
    } integers[] = {
        {GL_FOG_MODE, GL_LINEAR},
        {GL_FOG_HINT, GL_FASTEST},
        {GL_BLEND_SRC, GL_SRC_ALPHA},
        {GL_BLEND_DST, GL_ONE_MINUS_SRC_ALPHA},
        {GL_ALPHA_TEST_FUNC, GL_GREATER},
        {GL_TEXTURE_BINDING_2D, static_cast<GLint>(terrain->groundTexture.textureObject)},
    };
    for (const auto& i : integers)
    {
        glGetIntegerv(i.name, &value);
        EXPECT_EQ(value, i.expected) << "state 0x" << std::hex << i.name;
    }
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_MODULATE);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);

    float f[4] = {};
    glGetFloatv(GL_FOG_START, f);
    EXPECT_EQ(f[0], 8.0f);
    glGetFloatv(GL_FOG_END, f);
    EXPECT_EQ(f[0], 160.0f);
    glGetFloatv(GL_ALPHA_TEST_REF, f);
    EXPECT_EQ(f[0], 0.0f);
    glGetFloatv(GL_FOG_COLOR, f);
    EXPECT_FLOAT_EQ(f[0], 0.75f);
    EXPECT_FLOAT_EQ(f[1], 0.9f);
    EXPECT_FLOAT_EQ(f[2], 1.0f);
    EXPECT_FLOAT_EQ(f[3], 1.0f);
    glGetFloatv(GL_CURRENT_COLOR, f);
    EXPECT_EQ(f[0] + f[1] + f[2] + f[3], 4.0f);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}
