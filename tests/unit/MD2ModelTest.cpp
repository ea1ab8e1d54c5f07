// MD2ModelTest.cpp: the MD2 decoder over memory: vertex decoding, texture coordinates, and bad files.
#include "models/MD2Model.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "tests/unit/MD2TestWriter.h"

static MD2File ParseOrFail(const std::vector<unsigned char>& bytes)
{
    MD2File file;
    std::string reason;
    EXPECT_TRUE(CMD2Model::ParseFile(bytes.data(), bytes.size(), &file, &reason)) << reason;
    return file;
}

TEST(MD2Decoder, PackedVertexIsScaledThenTranslated)
{
    MD2TestModel model;
    model.vertexCount = 2;
    MD2TestFrame frame;
    frame.scale[0] = 0.5f;
    frame.scale[1] = 1.0f;
    frame.scale[2] = 2.0f;
    frame.translate[0] = -10.0f;
    frame.translate[1] = 0.0f;
    frame.translate[2] = 1.0f;
    frame.packed = {{255, 0, 128}, {0, 255, 0}};
    model.frames = {frame, frame};
    model.frames[1].translate[1] = 5.0f;
    std::vector<unsigned char> bytes = BuildMD2(model);
    MD2File file = ParseOrFail(bytes);

    std::vector<CVector3> vertices(4);
    CMD2Model::DecodeVertices(file, vertices.data());
    EXPECT_EQ(vertices[0], CVector3(117.5f, 0.0f, 257.0f));
    EXPECT_EQ(vertices[1], CVector3(-10.0f, 255.0f, 1.0f));
    // Keyframe after keyframe: the second frame's first vertex comes third.
    EXPECT_EQ(vertices[2], CVector3(117.5f, 5.0f, 257.0f));
}

TEST(MD2Decoder, TexCoordsAreSignedPixelsOverTheGivenSize)
{
    MD2TestModel model = QuadModel(1);
    model.texCoords = {{128, 64}, {-1, -32768}, {300, 200}, {0, 0}};
    std::vector<unsigned char> bytes = BuildMD2(model);
    MD2File file = ParseOrFail(bytes);

    std::vector<TexCoord> coords(4);
    CMD2Model::DecodeTexCoords(file, 256.0f, 128.0f, coords.data());
    EXPECT_FLOAT_EQ(coords[0].s, 0.5f);
    EXPECT_FLOAT_EQ(coords[0].t, 0.5f);
    EXPECT_FLOAT_EQ(coords[1].s, -1.0f / 256.0f);
    EXPECT_FLOAT_EQ(coords[1].t, -256.0f);
    CMD2Model::DecodeTexCoords(file, 300.0f, 200.0f, coords.data());
    EXPECT_FLOAT_EQ(coords[2].s, 1.0f);
    EXPECT_FLOAT_EQ(coords[2].t, 1.0f);
}

TEST(MD2Decoder, TrianglesFrameNamesAndCounts)
{
    MD2TestModel model = QuadModel(3);
    model.frames[2].name = "sixteen_chars_ab"; // fills the field with no terminator
    std::vector<unsigned char> bytes = BuildMD2(model);
    MD2File file = ParseOrFail(bytes);
    EXPECT_EQ(file.header.frameCount, 3);
    EXPECT_EQ(file.header.vertexCount, 4);
    EXPECT_EQ(file.header.frameBytes, 56);

    std::vector<ModelTriangle> triangles(2);
    CMD2Model::DecodeTriangles(file, triangles.data());
    EXPECT_EQ(triangles[1].vertexIndex[0], 0);
    EXPECT_EQ(triangles[1].vertexIndex[1], 2);
    EXPECT_EQ(triangles[1].vertexIndex[2], 3);
    EXPECT_EQ(triangles[1].texCoordIndex[2], 3);
    EXPECT_EQ(CMD2Model::FrameName(file, 1), "run1");
    EXPECT_EQ(CMD2Model::FrameName(file, 2), "sixteen_chars_ab");
    EXPECT_EQ(CMD2Model::FrameName(file, 3), "");
}

TEST(MD2Decoder, EmptyModelsParse)
{
    // No frames at all: the frame size is never used, whatever it says.
    std::vector<unsigned char> noFrames = BuildMD2(QuadModel(0));
    PutI32(noFrames, kMD2FrameBytes, 0);
    EXPECT_EQ(ParseOrFail(noFrames).header.frameCount, 0);
    // Nothing but a header.
    EXPECT_EQ(ParseOrFail(BuildMD2(MD2TestModel())).header.triangleCount, 0);
}

struct BadFileCase
{
    const char* what;
    std::function<void(std::vector<unsigned char>&)> spoil;
    const char* reasonNames; // the field the one-line reason must name
};

class MD2BadFile : public testing::TestWithParam<BadFileCase>
{
};

TEST_P(MD2BadFile, IsRejectedWithItsReason)
{
    std::vector<unsigned char> bytes = BuildMD2(QuadModel(2));
    GetParam().spoil(bytes);
    MD2File file;
    std::string reason;
    EXPECT_FALSE(CMD2Model::ParseFile(bytes.data(), bytes.size(), &file, &reason));
    EXPECT_NE(reason.find(GetParam().reasonNames), std::string::npos) << reason;
}

static std::function<void(std::vector<unsigned char>&)> Set(size_t offset, int32_t value)
{
    return [=](std::vector<unsigned char>& bytes) { PutI32(bytes, offset, value); };
}

// The quad file: 68-byte header, 4 texcoords at 68, 2 triangles at 84, 2 frames of 56 at 108; 220 bytes.
static const BadFileCase kBadFiles[] = {
    {"magic", Set(kMD2Magic, 0x32504449 + 1), "magic"},
    {"version", Set(kMD2Version, 7), "version"},
    {"too many vertices", Set(kMD2VertexCount, 2049), "vertex count 2049"},
    {"negative vertices", Set(kMD2VertexCount, -1), "vertex count -1"},
    {"too many triangles", Set(kMD2TriangleCount, 4097), "triangle count 4097"},
    {"too many texcoords", Set(kMD2TexCoordCount, 2049), "texture coordinate count 2049"},
    {"too many frames", Set(kMD2FrameCount, 513), "frame count 513"},
    {"negative frames", Set(kMD2FrameCount, -2), "frame count -2"},
    {"frame too small for its vertices", Set(kMD2FrameBytes, 55), "frame size 55"},
    {"negative frame size", Set(kMD2FrameBytes, -56), "frame size -56"},
    {"more vertices than the frames hold", Set(kMD2VertexCount, 5), "frame size 56"},
    {"texcoords past the end", Set(kMD2TexCoordOffset, 210), "texture coordinate offset"},
    {"negative triangle offset", Set(kMD2TriangleOffset, -12), "triangle offset"},
    {"frames past the end", Set(kMD2FrameOffset, 109), "frame offset"},
    {"frame size that wraps 32 bits", Set(kMD2FrameBytes, 0x7fffffff), "frame offset"},
    {"more frames than the file holds", Set(kMD2FrameCount, 512), "frame offset"},
    {"more triangles than the file holds", Set(kMD2TriangleCount, 4096), "triangle offset"},
    {"vertex index out of range",
     [](std::vector<unsigned char>& bytes) { PutU16(bytes, 84 + 12 + 4, 4); }, "vertex index 4"},
    {"texcoord index out of range",
     [](std::vector<unsigned char>& bytes) { PutU16(bytes, 84 + 6, 4); }, "texture coordinate index 4"},
    {"texcoord index with no texcoords", Set(kMD2TexCoordCount, 0), "texture coordinate index"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MD2BadFile, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFileCase>& info)
                         {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(MD2Decoder, EveryPrefixOfAGoodFileIsRejected)
{
    std::vector<unsigned char> bytes = BuildMD2(QuadModel(2));
    ParseOrFail(bytes);
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        // A copy of exactly the prefix, so the sanitizer sees any read past its end.
        std::vector<unsigned char> prefix(bytes.begin(), bytes.begin() + length);
        MD2File file;
        std::string reason;
        EXPECT_FALSE(CMD2Model::ParseFile(prefix.data(), prefix.size(), &file, &reason)) << length;
        EXPECT_FALSE(reason.empty());
    }
}

TEST(MD2Decoder, ReadWholeFileOfAMissingFileIsNull)
{
    size_t length = 99;
    EXPECT_EQ(CMD2Model::ReadWholeFile("no such dir\\tris.md2", &length), nullptr);
    EXPECT_EQ(length, 99u);
}

TEST(MD2Model, AnimateRefusesEveryRangeWithoutKeyframes)
{
    CMD2Model model;
    for (int first : {-1, 0, 1, 40})
        for (int end : {-1, 0, 1, 46})
            EXPECT_EQ(model.Animate(first, end, 0.5f), -1) << first << " " << end;
    EXPECT_EQ(model.blend, 0.0f);
    EXPECT_EQ(model.fromFrame, 0);
}
