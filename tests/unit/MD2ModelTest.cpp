// MD2ModelTest.cpp: the MD2 decoder over memory: vertex decoding, texture coordinates, and bad
// files.
#include "models/MD2Model.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <ostream>

#include "tests/unit/MD2TestWriter.h"
#include "tests/support/CapturedStderr.h"
#include "tests/support/TempFolder.h"

// Builds model files in memory with BuildMD2, damages some by overwriting single fields or cutting
// bytes off, and checks what CMD2Model makes of them. ParseOrFail is the way in for files that
// must be good: the MD2File it returns goes on to the decoders, and the bytes stay alive until the
// last use of it. Files that must be refused go straight to ParseFile, and the tests compare the
// reason text as well as the result. Later tests write such bytes to a temporary folder to cover
// ReadWholeFile and Load, down to what Load prints.
static MD2File ParseOrFail(const std::vector<unsigned char>& bytes)
{
    MD2File file;
    std::string reason;
    // gtest's ASSERT macros need a function returning void, so a failed parse is only recorded
    // here and the caller carries on with whatever the file structure holds.
    EXPECT_TRUE(CMD2Model::ParseFile(bytes.data(), bytes.size(), &file, &reason)) << reason;
    return file;
}

// Each axis has its own scale and translation, so mixed-up axes show. For the first vertex, 255 *
// 0.5 - 10 = 117.5, 0 * 1 + 0 = 0 and 128 * 2 + 1 = 257.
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
    // Only the second frame is moved in y, so its vertices come out right only if each frame is
    // decoded with its own translation.
    model.frames[1].translate[1] = 5.0f;
    std::vector<unsigned char> bytes = BuildMD2(model);
    MD2File file = ParseOrFail(bytes);

    // Two frames of two vertices: the output array must hold frame count times vertex count
    // entries.
    std::vector<CVector3> vertices(4);
    CMD2Model::DecodeVertices(file, vertices.data());
    EXPECT_EQ(vertices[0], CVector3(117.5f, 0.0f, 257.0f));
    EXPECT_EQ(vertices[1], CVector3(-10.0f, 255.0f, 1.0f));
    // Keyframe after keyframe: the second frame's first vertex comes third.
    EXPECT_EQ(vertices[2], CVector3(117.5f, 5.0f, 257.0f));
}

// The stored coordinates are 16-bit signed: -32768 / 128 gives -256, where an unsigned reading
// would give +256. The divisor is the size passed in, so the same file decoded at 300 by 200 maps
// {300, 200} to exactly 1.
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

// A frame takes 40 bytes plus 4 for each vertex, hence 56 for the quad's four. Index 3 is one past
// the last of the three frames, and FrameName must answer it with an empty string.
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

// One way to damage the good quad file. Some damage could be caught by more than one check, so the
// expected text also pins which one answers: raising the vertex count to 5 is reported as a frame
// size of 56, since five vertices need 60.
struct BadFileCase
{
    const char* what;
    std::function<void(std::vector<unsigned char>&)> spoil;
    const char* reasonNames; // the field the one-line reason must name
};

// gtest prints a case by what it spoils in failures, not as the bytes of the structure.
static void PrintTo(const BadFileCase& c, std::ostream* out)
{
    *out << c.what;
}

// Empty on purpose: it only gives TEST_P a fixture that carries the parameter.
class MD2BadFile : public testing::TestWithParam<BadFileCase>
{
};

// The file is built afresh for every case, so damage never adds up. The reason is searched for the
// expected text, not compared whole; the exact wording is checked by the cap and Load tests.
TEST_P(MD2BadFile, IsRejectedWithItsReason)
{
    std::vector<unsigned char> bytes = BuildMD2(QuadModel(2));
    GetParam().spoil(bytes);
    MD2File file;
    std::string reason;
    EXPECT_FALSE(CMD2Model::ParseFile(bytes.data(), bytes.size(), &file, &reason));
    EXPECT_NE(reason.find(GetParam().reasonNames), std::string::npos) << reason;
}

// Offset and value are captured by copy, because the closure runs only when a test calls spoil,
// long after Set has returned. The block checks must add up in more than 32 bits: with a frame
// size of 0x7fffffff, two frames come to 4294967294 bytes, which as a signed 32-bit number is -2
// and would seem to fit.
static std::function<void(std::vector<unsigned char>&)> Set(size_t offset, int32_t value)
{
    return [=](std::vector<unsigned char>& bytes) { PutI32(bytes, offset, value); };
}

// The quad file: 68-byte header, 4 texcoords at 68, 2 triangles at 84, 2 frames of 56 at 108; 220
// bytes.
static const BadFileCase kBadFiles[] = {
    {"magic", Set(kMD2Magic, 0x32504449 + 1), "magic"},
    {"version", Set(kMD2Version, 7), "version"},
    {"too many vertices", Set(kMD2VertexCount, 2049), "vertex count 2049"},
    {"negative vertices", Set(kMD2VertexCount, -1), "vertex count -1"},
    {"too many triangles", Set(kMD2TriangleCount, 4097), "triangle count 4097"},
    {"too many texcoords", Set(kMD2TexCoordCount, 12289), "texture coordinate count 12289"},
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
     [](std::vector<unsigned char>& bytes) { PutU16(bytes, 84 + 6, 4); },
     "texture coordinate index 4"},
    {"texcoord index with no texcoords", Set(kMD2TexCoordCount, 0), "texture coordinate index"},
};

// gtest wants test names that are unique and free of spaces and punctuation, so "too many frames"
// becomes "too_many_frames". Two cases whose descriptions differ only in punctuation would
// therefore clash.
INSTANTIATE_TEST_SUITE_P(Cases, MD2BadFile, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFileCase>& info)
                         {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// Works only because the quad file ends with its last frame, at 108 + 2 * 56 = 220: each shorter
// length cuts something the parser needs. A file with GL commands at its end would still parse
// with those cut.
TEST(MD2Decoder, EveryPrefixOfAGoodFileIsRejected)
{
    std::vector<unsigned char> bytes = BuildMD2(QuadModel(2));
    // Shows that the whole file parses, so the refusals below come from the cut alone.
    ParseOrFail(bytes);
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        // A copy of exactly the prefix, so the sanitizer sees any read past its end.
        std::vector<unsigned char> prefix(bytes.begin(), bytes.begin() + length);
        MD2File file;
        // Fresh for each length; a reason left from the one before would hide a refusal that gives
        // none.
        std::string reason;
        EXPECT_FALSE(CMD2Model::ParseFile(prefix.data(), prefix.size(), &file, &reason)) << length;
        EXPECT_FALSE(reason.empty());
    }
}

TEST(MD2Decoder, ReadWholeFileOfAMissingFileIsNull)
{
    // A value no read would leave by chance, to show that a failed open does not touch the length.
    size_t length = 99;
    EXPECT_EQ(CMD2Model::ReadWholeFile("no such dir\\tris.md2", &length), nullptr);
    EXPECT_EQ(length, 99u);
}

// The model is never loaded, so it has no keyframes and even a plausible range such as 0 to 46
// must give -1. The blend and the starting frame must also stay at zero after all these refusals.
TEST(MD2Model, AnimateRefusesEveryRangeWithoutKeyframes)
{
    CMD2Model model;
    for (int first : {-1, 0, 1, 40})
        for (int end : {-1, 0, 1, 46})
            EXPECT_EQ(model.Animate(first, end, 0.5f), -1) << first << " " << end;
    EXPECT_EQ(model.blend, 0.0f);
    EXPECT_EQ(model.fromFrame, 0);
}

// A file whose one counted block holds count records and nothing else is out of the ordinary.
struct CapCase
{
    const char* field; // as the reason names it
    int cap;
    // Called with the cap and with the cap plus one; all else in the file must be valid for both,
    // so that the count alone decides.
    std::function<MD2TestModel(int count)> make;
};

static MD2TestModel WithVertices(int count)
{
    MD2TestModel model;
    model.vertexCount = count;
    model.frames.resize(1);
    return model;
}

static MD2TestModel WithTexCoords(int count)
{
    MD2TestModel model;
    model.texCoords.resize(size_t(count));
    return model;
}

// Zeroed triangles still refer to vertex 0 and texture coordinate 0, so one of each must exist;
// without them the file at the cap would be refused for its indices.
static MD2TestModel WithTriangles(int count)
{
    MD2TestModel model = WithVertices(1);
    model.texCoords.resize(1);
    model.triangles.resize(size_t(count)); // every corner on vertex 0 and texture coordinate 0
    return model;
}

static MD2TestModel WithFrames(int count)
{
    MD2TestModel model = WithVertices(1);
    model.frames.resize(size_t(count));
    return model;
}

// The whole reason is compared, for example "frame count 513 is outside 0 ... 512". It is built
// from the constants, so a changed cap needs no change here.
TEST(MD2Caps, AtTheCapAcceptedOneOverRefused)
{
    const CapCase cases[] = {
        {"vertex count", CMD2Model::kMaxVertices, WithVertices},
        {"texture coordinate count", CMD2Model::kMaxTexCoords, WithTexCoords},
        {"triangle count", CMD2Model::kMaxTriangles, WithTriangles},
        {"frame count", CMD2Model::kMaxFrames, WithFrames},
    };
    for (const CapCase& c : cases)
    {
        SCOPED_TRACE(c.field);
        ParseOrFail(BuildMD2(c.make(c.cap)));
        std::vector<unsigned char> over = BuildMD2(c.make(c.cap + 1));
        MD2File file;
        std::string reason;
        EXPECT_FALSE(CMD2Model::ParseFile(over.data(), over.size(), &file, &reason));
        EXPECT_EQ(reason, std::string(c.field) + " " + std::to_string(c.cap + 1) +
                              " is outside 0 ... " + std::to_string(c.cap));
    }
}

// Every triangle with its own three texture coordinates, as a skin laid out without sharing gives.
static MD2TestModel OneTexCoordPerCorner(int triangleCount)
{
    // The quad supplies the frame and the four vertices; the new triangles all use vertices 0, 1
    // and 2, and only their texture coordinates differ.
    MD2TestModel model = QuadModel(1);
    model.texCoords.clear();
    model.triangles.clear();
    for (int i = 0; i < triangleCount; ++i)
    {
        // Triangle i takes coordinates 3i to 3i + 2. The last of 4096 triangles ends at 12287,
        // which fits 16 bits.
        uint16_t t = uint16_t(3 * i);
        model.triangles.push_back({0, 1, 2, t, uint16_t(t + 1), uint16_t(t + 2)});
        for (int k = 0; k < 3; ++k)
            model.texCoords.push_back({int16_t(k), int16_t(i)});
    }
    return model;
}

// A path in a folder of this process's own: other builds' unit tests run the same tests at the same
// time, and a shared /tmp/corners.md2 would be written by two of them at once.
static std::string TempPath(const char* name)
{
    // Created on the first call and shared by all later ones, so the same name gives the same path
    // and a later write replaces the earlier file.
    static CTempFolder folder("md2-caps");
    return folder.File(name);
}

// The two sizes give 2070 and 12288 coordinates, the second being exactly the cap. The skin path
// names no file, and Load must still take the model. The last triangle's third corner shows that
// the indices survive up to the end.
TEST(MD2Caps, OneTexCoordPerCornerLoads)
{
    for (int triangles : {690, CMD2Model::kMaxTriangles})
    {
        std::string path = TempPath("corners.md2");
        ASSERT_TRUE(WriteBytes(path, BuildMD2(OneTexCoordPerCorner(triangles))));
        CMD2Model model;
        EXPECT_TRUE(model.Load(path.c_str(), TempPath("no such skin.pcx").c_str())) << triangles;
        EXPECT_EQ(model.texCoordCount, 3 * triangles);
        EXPECT_EQ(model.triangles[triangles - 1].texCoordIndex[2], 3 * triangles - 1);
    }
}

TEST(MD2Caps, TheLargestFileHoldsEveryBlockAtItsCap)
{
    MD2TestModel model = OneTexCoordPerCorner(CMD2Model::kMaxTriangles);
    model.vertexCount = CMD2Model::kMaxVertices;
    model.frames.resize(CMD2Model::kMaxFrames);
    model.skinCount = CMD2Model::kMaxSkins;
    model.glCommandWords = CMD2Model::kMaxGLCommands;
    std::vector<unsigned char> bytes = BuildMD2(model);
    // Ties kMaxFileBytes to the other caps: raising one of them without it fails here.
    ASSERT_EQ(bytes.size(), size_t(CMD2Model::kMaxFileBytes));
    std::string path = TempPath("largest.md2");
    ASSERT_TRUE(WriteBytes(path, bytes));
    size_t length = 0;
    std::string reason;
    unsigned char* data = CMD2Model::ReadWholeFile(path.c_str(), &length, &reason);
    ASSERT_NE(data, nullptr) << reason;
    MD2File file;
    EXPECT_TRUE(CMD2Model::ParseFile(data, length, &file, &reason)) << reason;
    EXPECT_TRUE(CMD2Model::CheckUnreadBlocks(file, &reason)) << reason;
    // The caller owns the buffer from ReadWholeFile. It is released only after the last check that
    // uses the parsed file.
    delete[] data;

    // One byte more than the largest file must be refused by ReadWholeFile itself, with the actual
    // size in the reason.
    bytes.push_back(0);
    ASSERT_TRUE(WriteBytes(path, bytes));
    EXPECT_EQ(CMD2Model::ReadWholeFile(path.c_str(), &length, &reason), nullptr);
    EXPECT_NE(reason.find(std::to_string(bytes.size()) + " bytes"), std::string::npos) << reason;
}

// The quad model with a skin name and a GL command list of 3 words after its frames.
static std::vector<unsigned char> QuadWithUnreadBlocks()
{
    // The 64-byte skin name moves the frames from 108 to 172, so they end at 284; three 4-byte
    // command words bring the file to 296 bytes. The numbers expected in the Load test rest on
    // this layout.
    MD2TestModel model = QuadModel(2);
    model.skinCount = 1;
    model.glCommandWords = 3;
    return BuildMD2(model);
}

// Damage here must leave ParseFile content and be found by CheckUnreadBlocks alone, which is why
// each case calls both.
TEST(MD2UnreadBlocks, CutOrDamagedWhereTheLoaderDoesNotRead)
{
    const struct
    {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> spoil;
        const char* reasonNames; // empty when the blocks are sound
    } cases[] = {
        {"sound", [](std::vector<unsigned char>&) {}, ""},
        {"cut by one byte", [](std::vector<unsigned char>& b) { b.pop_back(); }, "end offset"},
        {"GL commands past the end with an honest end",
         [](std::vector<unsigned char>& b)
         {
             // With the end offset corrected to 295, the end check passes, and the commands,
             // running from 284 to 296, must be caught by their own check.
             b.pop_back();
             PutI32(b, kMD2EndOffset, int32_t(b.size()));
         },
         "GL command offset"},
        {"end past the file", Set(kMD2EndOffset, 1 << 30), "end offset 1073741824"},
        {"too many skins", Set(kMD2SkinCount, CMD2Model::kMaxSkins + 1), "skin count 33"},
        {"negative GL command count", Set(kMD2GLCommandCount, -1), "GL command count -1"},
        {"too many GL commands", Set(kMD2GLCommandCount, CMD2Model::kMaxGLCommands + 1),
         "GL command count 40962"},
        {"skins past the end", Set(kMD2SkinOffset, 1 << 20), "skin offset"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> bytes = QuadWithUnreadBlocks();
        c.spoil(bytes);
        // What the loader reads is all there, whatever the blocks after it say.
        MD2File file = ParseOrFail(bytes);
        std::string reason;
        // An empty expected text stands for success. The search below then matches at position 0
        // whatever the reason holds, so this line alone decides the sound case.
        EXPECT_EQ(CMD2Model::CheckUnreadBlocks(file, &reason), *c.reasonNames == '\0');
        EXPECT_NE(reason.find(c.reasonNames), std::string::npos) << reason;
    }
}

// What Load says on standard error about a model file, and whether it takes the model.
struct ReportCase
{
    const char* what;
    std::function<bool(const std::string& path)> write; // false when the file could not be made
    bool loads;
    const char* line; // the reason after "model: <path>: "; empty for no line at all
};

// The closure keeps its own copy of the bytes, so a temporary may be passed in.
static std::function<bool(const std::string&)> Writes(const std::vector<unsigned char>& bytes)
{
    return [=](const std::string& path) { return WriteBytes(path, bytes); };
}

// Takes the bytes by value, so the caller's good file stays intact for the other cases.
static std::vector<unsigned char> Spoiled(std::vector<unsigned char> bytes, size_t offset,
                                          int32_t value)
{
    PutI32(bytes, offset, value);
    return bytes;
}

TEST(MD2Model, LoadSaysWhyAFileIsRefusedOrCut)
{
    std::vector<unsigned char> good = QuadWithUnreadBlocks();
    // All cases share one path, so the missing case must first delete what the good one wrote; a
    // file already absent counts as success too. Cut at 200 bytes, the frames (172 + 2 * 56 = 284)
    // are incomplete and the model is refused. Cut at 295, only the commands suffer, so it loads
    // with a warning.
    const ReportCase cases[] = {
        {"good", Writes(good), true, ""},
        {"missing",
         [](const std::string& path) { return std::remove(path.c_str()) == 0 || errno == ENOENT; },
         false, "cannot be opened"},
        {"empty", Writes({}), false, "header: the file has 0 bytes, fewer than the header's 68"},
        {"bad header", Writes(Spoiled(good, kMD2Version, 7)), false, "version 7 is not 8"},
        {"count over a cap", Writes(Spoiled(good, kMD2FrameCount, 513)), false,
         "frame count 513 is outside 0 ... 512"},
        {"cut in its frames", Writes(std::vector<unsigned char>(good.begin(), good.begin() + 200)),
         false,
         "frame offset 172 with 2 records of 56 bytes ends at 284, past the file's 200 bytes"},
        {"cut in its GL commands", Writes(std::vector<unsigned char>(good.begin(), good.end() - 1)),
         true,
         "end offset 296 is past the file's 295 bytes: the file is cut (loaded all the same: "
         "nothing is "
         "read from there)"},
    };
    for (const ReportCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string path = TempPath("report.md2");
        ASSERT_TRUE(c.write(path));
        CMD2Model model;
        // Set up after the file is written and before Load, so that what Load prints is caught.
        CCapturedStderr captured;
        bool loaded = model.Load(path.c_str(), TempPath("no such skin.pcx").c_str());
        std::string said = captured.Text();
        EXPECT_EQ(loaded, c.loads);
        // The skin is not this test's business: keep the model's own lines only.
        std::string lines;
        std::string prefix = "model: " + path + ": ";
        // Gathers every line that starts with the prefix, newline included, so an extra message
        // about the model fails the comparison just as a missing one does.
        for (size_t at = said.find(prefix); at != std::string::npos; at = said.find(prefix, at + 1))
            lines += said.substr(at, said.find('\n', at) + 1 - at);
        EXPECT_EQ(lines, *c.line ? prefix + c.line + "\n" : "");
    }
}
