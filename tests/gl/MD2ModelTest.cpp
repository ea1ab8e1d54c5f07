// MD2ModelTest.cpp: loading models with their skins, and what Animate sends to OpenGL (feedback
// mode).
#include "models/MD2Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "models/Entity.h"
#include "models/Texture.h"
#include "platform/gl.h"
#include "tests/gl/GlCallLog.h"
#include "tests/unit/MD2TestWriter.h"
#include "tests/support/TempFolder.h"

// One vertex as feedback reports it: object x and y (the projection maps them 1:1), texture s and
// t.
struct FedVertex
{
    float x, y, s, t;
};

// A 24-bit uncompressed TGA of the given size, all grey.
static std::vector<unsigned char> TgaSkin(int width, int height)
{
    std::vector<unsigned char> bytes(18 + size_t(width) * height * 3, 128);
    // The fill value 128 is meant for the pixels, so the 18 header bytes are cleared before the
    // needed fields are set.
    for (int i = 0; i < 18; ++i)
        bytes[i] = 0;
    bytes[2] = 2;
    // Sizes are stored low byte first: a width of 256 becomes 0 and 1.
    bytes[12] = uint8_t(width);
    bytes[13] = uint8_t(width >> 8);
    bytes[14] = uint8_t(height);
    bytes[15] = uint8_t(height >> 8);
    bytes[16] = 24;
    return bytes;
}

// An 8-bit run-length PCX of the given size, every pixel palette index 1.
static std::vector<unsigned char> PcxSkin(int width, int height)
{
    std::vector<unsigned char> bytes(128, 0);
    bytes[0] = 10;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    // The header holds the last column and row, not the size, so a width of 300 is stored as 299,
    // the bytes 43 and 1. The first column and row stay 0.
    bytes[8] = uint8_t(width - 1);
    bytes[9] = uint8_t((width - 1) >> 8);
    bytes[10] = uint8_t(height - 1);
    bytes[11] = uint8_t((height - 1) >> 8);
    // A byte below 192 stands for one pixel in PCX run-length coding, so each 1 is a complete
    // pixel without a count before it.
    for (int i = 0; i < width * height; ++i)
        bytes.push_back(1);
    // The marker byte 12 must come directly before the 768 palette bytes that end the file.
    bytes.push_back(12);
    for (int i = 0; i < 768; ++i)
        bytes.push_back(uint8_t(i));
    return bytes;
}

// Fixture that writes model and skin files to a temporary folder, loads them through the real
// loader and reads back what Animate sends to OpenGL. Tests usually go from LoadModel to Feed,
// then check the fed vertices, the call log and the model's animation fields.
class MD2Gl : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(temp.Path().empty());
        dir = temp.Path();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit spans one pixel when the viewport is 800 by 600, so window coordinates in the
        // feedback equal object x and y. The wide depth range keeps the small models from being
        // clipped.
        glOrtho(0, kWidth, 0, kHeight, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    std::string Write(const char* name, const std::vector<unsigned char>& bytes)
    {
        std::string path = dir + "/" + name;
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }

    // Loads model with the skin file name (written beforehand, or missing).
    bool LoadModel(CMD2Model* target, const MD2TestModel& model, const std::string& skinPath)
    {
        // The model file has the same name on each call, so a second load in one test reads the
        // newly written bytes.
        return target->Load(Write("tris_md2", BuildMD2(model)).c_str(), skinPath.c_str());
    }

    // Runs Animate in feedback mode and returns its result and the vertices of the triangles drawn.
    int Feed(CMD2Model* model, int first, int end, float step, std::vector<FedVertex>* vertices)
    {
        // The buffer has to be registered before feedback mode is entered. The call log is cleared
        // just before Animate, so afterwards it describes this one call.
        std::vector<GLfloat> buffer(1 << 16);
        glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        ResetGlCallLog();
        int result = model->Animate(first, end, step);
        // Leaving feedback mode returns the number of floats written. It is negative if the buffer
        // overflowed, in which case the loop below does not run and the vertex list stays empty.
        int used = glRenderMode(GL_RENDER);
        vertices->clear();
        // Window x, y, z, then four colour floats, then s, t, r, q: s is therefore at offset 7 and
        // t at 8. A triangle takes 2 + 3 * 11 = 35 floats in all.
        const int vertexFloats = 3 + 4 + 4;
        for (int i = 0; i < used;)
        {
            EXPECT_EQ(buffer[i], GLfloat(GL_POLYGON_TOKEN));
            int count = int(buffer[i + 1]);
            for (int k = 0; k < count; ++k)
            {
                const GLfloat* v = &buffer[i + 2 + k * vertexFloats];
                vertices->push_back({v[0], v[1], v[7], v[8]});
            }
            i += 2 + count * vertexFloats;
        }
        return result;
    }

    static const int kWidth = 800, kHeight = 600;
    CTempFolder temp{"md2gl"};
    std::string dir;
};

// The 300 by 200 PCX tells the file's size from the rescaled one: 150 / 300 = 0.5, whereas 150 /
// 256 would give about 0.59. The coordinate -1 checks that negative values keep their sign and are
// not clamped.
TEST_F(MD2Gl, TexCoordsAreDividedByTheSkinFilesOwnSize)
{
    const struct
    {
        const char* name;
        std::vector<unsigned char> skin;
        int16_t s, t;
        float expectS, expectT;
    } cases[] = {
        {"skin.tga", TgaSkin(256, 128), 128, 64, 0.5f, 0.5f},
        {"skin.tga", TgaSkin(256, 128), -1, 0, -1.0f / 256.0f, 0.0f},
        {"skin.pcx", PcxSkin(300, 200), 150, 50, 0.5f, 0.25f}, // not the rescaled 256 x 128
    };
    for (const auto& c : cases)
    {
        MD2TestModel model = QuadModel(2);
        model.texCoords[1] = {c.s, c.t};
        CMD2Model loaded;
        ASSERT_TRUE(LoadModel(&loaded, model, Write(c.name, c.skin)));
        EXPECT_FLOAT_EQ(loaded.texCoords[1].s, c.expectS) << c.name;
        EXPECT_FLOAT_EQ(loaded.texCoords[1].t, c.expectT) << c.name;
        EXPECT_NE(loaded.skin->textureObject, 0u);
        EXPECT_EQ(loaded.frameCount, 2);
        EXPECT_EQ(loaded.vertexCount, 4);
        EXPECT_EQ(loaded.triangleCount, 2);
        EXPECT_EQ(loaded.texCoordCount, 4);
        // A keyframe is 40 bytes of scale, translation and name, plus 4 bytes for each of the 4
        // vertices.
        EXPECT_EQ(loaded.frameBytes, 56);

        // Drawing binds the skin, and each corner carries its texture coordinate.
        std::vector<FedVertex> fed;
        ASSERT_EQ(Feed(&loaded, 0, 1, 0.0f, &fed), 0);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), loaded.skin->textureObject);
        ASSERT_EQ(fed.size(), 6u);
        EXPECT_FLOAT_EQ(fed[2].s, c.expectS); // triangle (0, 1, 2) sends corner 1 last
        EXPECT_FLOAT_EQ(fed[2].t, c.expectT);
    }
}

TEST_F(MD2Gl, AMissingSkinLeavesTheModelUntexturedWithPixelCoordinates)
{
    CMD2Model model;
    ASSERT_TRUE(LoadModel(&model, QuadModel(2), dir + "/missing.pcx"));
    ASSERT_NE(model.skin, nullptr);
    EXPECT_EQ(model.skin->textureObject, 0u);
    EXPECT_EQ(model.texCoords[2].s, 64.0f);
    EXPECT_EQ(model.texCoords[2].t, 32.0f);
    // A nonzero binding is set first, so finding 0 afterwards shows that Animate unbinds the
    // texture itself instead of leaving the last one in place.
    glBindTexture(GL_TEXTURE_2D, 77);
    std::vector<FedVertex> fed;
    EXPECT_EQ(Feed(&model, 0, 1, 0.0f, &fed), 0);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    // Binding the unused name 77 created a texture object, which is removed so later tests don't
    // meet it.
    glDeleteTextures(1, std::vector<GLuint>{77}.data());
}

// Each case passes a valid skin, so the null pixels show that a failed model load does not leave a
// skin loaded on its own.
TEST_F(MD2Gl, FailedLoadsLeaveTheModelEmpty)
{
    std::vector<unsigned char> bad = BuildMD2(QuadModel(2));
    PutI32(bad, kMD2FrameCount, 3); // one frame more than the file holds
    const struct
    {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", dir + "/none.md2"}, {"bad", Write("bad_md2", bad)}, {"directory", dir}};
    for (const auto& c : cases)
    {
        CMD2Model model;
        EXPECT_FALSE(model.Load(c.path.c_str(), Write("skin.tga", TgaSkin(8, 8)).c_str()))
            << c.what;
        EXPECT_EQ(model.frameCount, 0);
        EXPECT_EQ(model.vertexCount, 0);
        EXPECT_EQ(model.triangleCount, 0);
        EXPECT_EQ(model.vertices, nullptr);
        EXPECT_EQ(model.skin->pixels, nullptr);
    }
    // A model whose skin record is gone fails too.
    CMD2Model unloaded;
    unloaded.Unload();
    EXPECT_FALSE(LoadModel(&unloaded, QuadModel(2), Write("skin.tga", TgaSkin(8, 8))));
    EXPECT_EQ(unloaded.frameCount, 0);
}

// The old pair (5, 9) lies outside the new model's keyframes 0 to 2, so keeping it would point
// past the loaded vertices.
TEST_F(MD2Gl, LoadResetsTheAnimationPair)
{
    std::string skin = Write("skin.tga", TgaSkin(8, 8));
    CEntity entity; // its constructor leaves blend at 3
    entity.fromFrame = 5;
    entity.toFrame = 9;
    ASSERT_TRUE(LoadModel(&entity, QuadModel(3), skin));
    EXPECT_EQ(entity.fromFrame, 0);
    EXPECT_EQ(entity.toFrame, 1);
    EXPECT_EQ(entity.blend, 0.0f);

    // A second Load replaces the first model whole.
    ASSERT_TRUE(LoadModel(&entity, QuadModel(5), skin));
    EXPECT_EQ(entity.frameCount, 5);
    EXPECT_NE(entity.skin->textureObject, 0u);
}

// With no keyframes even the range (0, 0) has nothing to show, so all nine combinations must be
// refused.
TEST_F(MD2Gl, AModelWithoutKeyframesLoadsAndIsNeverDrawn)
{
    CMD2Model model;
    ASSERT_TRUE(LoadModel(&model, QuadModel(0), dir + "/none.tga"));
    EXPECT_EQ(model.frameCount, 0);
    std::vector<FedVertex> fed;
    for (int first : {-1, 0, 1})
        for (int end : {-1, 0, 1})
            EXPECT_EQ(Feed(&model, first, end, 0.5f, &fed), -1);
    EXPECT_TRUE(TheGlCallLog().begins.empty());
}

// The keyframe a quad model vertex was drawn at: its y less the lift of vertices 1 and 2 (x 4 and
// 8).
static float KeyframeOf(const FedVertex& v)
{
    // For example, a vertex at x 4 and y 140 was drawn at keyframe 40, and so was one at x 0 and y
    // 40.
    bool lifted = std::fabs(v.x - 4.0f) < 0.01f || std::fabs(v.x - 8.0f) < 0.01f;
    return v.y - (lifted ? 100.0f : 0.0f);
}

// The pose's keyframe, the same for every vertex drawn.
static float DrawnKeyframe(const std::vector<FedVertex>& fed)
{
    // This expectation doesn't stop the function, so the return below still has to guard against
    // an empty list.
    EXPECT_FALSE(fed.empty());
    for (const FedVertex& v : fed)
        EXPECT_NEAR(KeyframeOf(v), KeyframeOf(fed[0]), 1e-3f);
    return fed.empty() ? -1.0f : KeyframeOf(fed[0]);
}

// The first call raises fromFrame from 0 to 40 but leaves toFrame at 1, so the pose slides from 40
// toward 1: at blend 0.25 it is 40 - 9.75 = 30.25. When blend reaches 1, the next pair follows
// from fromFrame, giving (41, 42), and not from the old toFrame.
TEST_F(MD2Gl, AFreshModelRaisesFromFrameAndBlendsTowardTheOldToFrame)
{
    CMD2Model model;
    ASSERT_TRUE(LoadModel(&model, QuadModel(50), dir + "/none.tga"));
    std::vector<FedVertex> fed;
    const float expected[] = {40.0f, 40.0f - 0.25f * 39.0f, 40.0f - 0.5f * 39.0f,
                              40.0f - 0.75f * 39.0f, 41.0f};
    for (float keyframe : expected)
    {
        ASSERT_EQ(Feed(&model, 40, 46, 0.25f, &fed), 0);
        EXPECT_NEAR(DrawnKeyframe(fed), keyframe, 1e-3f);
        EXPECT_EQ(TheGlCallLog().begins, std::vector<unsigned>{GL_TRIANGLES});
        EXPECT_EQ(TheGlCallLog().ends, 1);
    }
    EXPECT_EQ(model.fromFrame, 41);
    EXPECT_EQ(model.toFrame, 42);
}

// Steps of 0.25 add up exactly in binary, so each pair lasts four calls and is sampled on its
// first. After (44, 45) comes (45, 40): the cycle blends from the last shown keyframe back to the
// first, and 46 is left out.
TEST_F(MD2Gl, TheRangeCyclesWithoutShowingItsEndFrame)
{
    CMD2Model model;
    ASSERT_TRUE(LoadModel(&model, QuadModel(50), dir + "/none.tga"));
    model.fromFrame = 40;
    model.toFrame = 41;
    std::vector<FedVertex> fed;
    std::vector<std::pair<int, int>> pairs;
    float highest = 0.0f;
    for (int call = 0; call < 4 * 8; ++call)
    {
        ASSERT_EQ(Feed(&model, 40, 46, 0.25f, &fed), 0);
        for (const FedVertex& v : fed)
            highest = std::max(highest, KeyframeOf(v));
        if (call % 4 == 0)
            pairs.push_back({model.fromFrame, model.toFrame});
    }
    const std::vector<std::pair<int, int>> expected = {{40, 41}, {41, 42}, {42, 43}, {43, 44},
                                                       {44, 45}, {45, 40}, {40, 41}, {41, 42}};
    EXPECT_EQ(pairs, expected);
    EXPECT_LT(highest, 45.0f + 1e-3f);
}

// The model's keyframes are 0 to 49, so 50 is already out of range as a first or an end frame. A
// refused call must not add its step, or the pose would jump when a valid range follows.
TEST_F(MD2Gl, RefusedRangesDrawNothingAndKeepBlend)
{
    CMD2Model model;
    ASSERT_TRUE(LoadModel(&model, QuadModel(50), dir + "/none.tga"));
    model.blend = 0.5f;
    const int ranges[][2] = {{40, 50}, {50, 10}, {-1, 5}, {0, -1}, {60, 70}};
    std::vector<FedVertex> fed;
    for (const auto& range : ranges)
    {
        EXPECT_EQ(Feed(&model, range[0], range[1], 0.25f, &fed), -1) << range[0] << " " << range[1];
        EXPECT_TRUE(fed.empty());
        EXPECT_TRUE(TheGlCallLog().begins.empty());
        EXPECT_EQ(model.blend, 0.5f);
    }
    // The refused (40, 50) still raised fromFrame, a keyframe of the model.
    EXPECT_EQ(model.fromFrame, 40);
    // No pair was completed, so toFrame still has the value set by Load.
    EXPECT_EQ(model.toFrame, 1);
}

// Blend is raised after drawing: the first call shows 40.9 and leaves 0.9 + 2.5 = 3.4. The second
// call moves on by one pair, restarts blend at 0 to show 41, then adds 2.5; the surplus 2.4 skips
// no keyframes.
TEST_F(MD2Gl, ALargeStepAdvancesOnceAndDropsTheExcess)
{
    CMD2Model model;
    ASSERT_TRUE(LoadModel(&model, QuadModel(50), dir + "/none.tga"));
    model.fromFrame = 40;
    model.toFrame = 41;
    model.blend = 0.9f;
    std::vector<FedVertex> fed;
    ASSERT_EQ(Feed(&model, 40, 46, 2.5f, &fed), 0);
    EXPECT_NEAR(DrawnKeyframe(fed), 40.9f, 1e-3f);
    EXPECT_FLOAT_EQ(model.blend, 3.4f);
    ASSERT_EQ(Feed(&model, 40, 46, 2.5f, &fed), 0);
    EXPECT_NEAR(DrawnKeyframe(fed), 41.0f, 1e-3f);
    EXPECT_FLOAT_EQ(model.blend, 2.5f);
    EXPECT_EQ(model.fromFrame, 41);
}

TEST_F(MD2Gl, CornersGoOutInTheOrder021WithTheirOwnTexCoords)
{
    MD2TestModel model = QuadModel(2);
    model.texCoords = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    // The first three numbers index vertices and the last three texture coordinates. Corner 0
    // pairs vertex 0 with coordinate 3, so a mix-up of the two index lists would show.
    model.triangles = {{0, 1, 2, 3, 1, 2}};
    CMD2Model loaded;
    ASSERT_TRUE(LoadModel(&loaded, model, dir + "/none.tga")); // untextured: raw pixel coordinates
    std::vector<FedVertex> fed;
    ASSERT_EQ(Feed(&loaded, 0, 1, 0.0f, &fed), 0);
    ASSERT_EQ(fed.size(), 3u);
    const float x[] = {0.0f, 8.0f, 4.0f}; // vertices 0, 2, 1
    const float s[] = {7.0f, 5.0f, 3.0f}; // texcoords 3, 2, 1
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(fed[i].x, x[i], 1e-3f) << i;
        EXPECT_EQ(fed[i].s, s[i]) << i;
        EXPECT_EQ(fed[i].t, s[i] + 1.0f) << i;
    }
}

// Corners on one line give a zero cross product, which has no direction, and dividing it by its
// length would yield NaN.
TEST_F(MD2Gl, NormalsAreUnitAndADegenerateTriangleSendsZUp)
{
    MD2TestModel model = QuadModel(1);
    model.triangles = {{0, 1, 2, 0, 0, 0}};
    model.frames[0].packed = {{0, 0, 0}, {4, 0, 1}, {8, 0, 2}, {0, 0, 0}}; // on one line
    CMD2Model line;
    ASSERT_TRUE(LoadModel(&line, model, dir + "/none.tga"));
    // A recognisable normal is set first, so the value read back must have come from Animate.
    glNormal3f(0.3f, 0.3f, 0.3f);
    std::vector<FedVertex> fed;
    ASSERT_EQ(Feed(&line, 0, 0, 0.0f, &fed), 0);
    GLfloat normal[3];
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_EQ(normal[0], 0.0f);
    EXPECT_EQ(normal[1], 0.0f);
    EXPECT_EQ(normal[2], 1.0f);

    // A right triangle in the x-y plane: (p0 - p2) x (p0 - p1) for p0 = 0, p2 = (0, 2), p1 = (2,
    // 0).
    CVector3 p0(0, 0, 0), p1(2, 0, 0), p2(0, 2, 0);
    // Here (0, -2, 0) x (-2, 0, 0) = (0, 0, -4), which is scaled to length 1. Swapping the last
    // two arguments would flip the sign.
    FaceNormal(&p0, &p2, &p1);
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_EQ(normal[0], 0.0f);
    EXPECT_EQ(normal[1], 0.0f);
    EXPECT_EQ(normal[2], -1.0f);
}

// With steps of 0.4 the blend passes 1 before the fourth call, so the six calls cover drawing both
// before and after the pair advances. Both ends of the pair must stay at keyframe 0.
TEST_F(MD2Gl, AOneKeyframeModelNeverReadsKeyframeOne)
{
    CMD2Model model;
    ASSERT_TRUE(LoadModel(&model, QuadModel(1), dir + "/none.tga"));
    std::vector<FedVertex> fed;
    for (int call = 0; call < 6; ++call)
    {
        ASSERT_EQ(Feed(&model, 0, 0, 0.4f, &fed), 0);
        EXPECT_EQ(model.toFrame, 0);
        EXPECT_NEAR(DrawnKeyframe(fed), 0.0f, 1e-3f);
    }
}
