// TerrainObjectTest.cpp: the terrain's construction, ground texture, height query and teardown in a
// real context.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/gl.h"
#include "terrain/Random.h"
#include "terrain/Terrain.h"
#include "tests/gl/TerrainFixture.h"
#include "tests/support/TempFolder.h"

// Checks a built terrain from outside: its settings and samples, the GL state of its ground
// texture, the heights it answers and what its destructor frees. Tests on this fixture read the
// one shared terrain. The image and teardown tests build their own in temporary folders, since one
// needs an image file in place before construction and the other deletes its terrain. Texture
// state is read back through the current GL context.
class TerrainObject : public TerrainFixture
{
};

TEST_F(TerrainObject, FieldsAndHeightsAfterConstruction)
{
    EXPECT_EQ(terrain->size, 256);
    EXPECT_EQ(terrain->cellSize, 50.0f);
    EXPECT_EQ(terrain->heightScale, 175.0f);
    EXPECT_EQ(terrain->viewDistance, 80.0f);
    EXPECT_EQ(terrain->textureRepeat, 0.25f);
    // Half the ground's width: 256 samples of 50 units make 12800, and half of that is 6400.
    EXPECT_EQ(terrain->radius, 6400.0f);
    EXPECT_EQ(terrain->position.x + terrain->position.y + terrain->position.z, 0.0f);
    const float fog[4] = {0.75f, 0.9f, 1.0f, 1.0f};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(terrain->fogColor[k], fog[k]);

    std::vector<float> expected(256 * 256);
    // Puts the generator back in the state the shared terrain was built from. The fields are
    // compared float for float, so the constructor may draw no other number before its heights.
    SeedRandom(1);
    CTerrain::GenerateHeightField(expected.data(), 256, 0.4f);
    EXPECT_EQ(std::vector<float>(terrain->heights, terrain->heights + expected.size()), expected);
    // Pins an absolute value: a change to the generator would alter both fields above alike and
    // pass their comparison.
    EXPECT_NEAR(Sample(0, 0), 0.69001f, 1e-5f);
}

TEST_F(TerrainObject, MissingImageLeavesARepeatingEmptyTexture)
{
    EXPECT_EQ(terrain->groundTexture.pixels, nullptr);
    ASSERT_NE(terrain->groundTexture.textureObject, 0u);
    glBindTexture(GL_TEXTURE_2D, terrain->groundTexture.textureObject);
    const struct
    {
        GLenum name;
        GLint expected;
    } parameters[] = {{GL_TEXTURE_WRAP_S, GL_REPEAT},
                      {GL_TEXTURE_WRAP_T, GL_REPEAT},
                      {GL_TEXTURE_MIN_FILTER, GL_LINEAR},
                      {GL_TEXTURE_MAG_FILTER, GL_LINEAR}};
    for (const auto& p : parameters)
    {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, p.name, &value);
        EXPECT_EQ(value, p.expected) << "parameter 0x" << std::hex << p.name;
    }
    // Starts at -1 so that a query that sets nothing cannot pass for 0, the width of a level never
    // given an image.
    GLint width = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(TerrainObject, HeightAtOnTheGround)
{
    const double S = 175.0;
    // x / 50 gives the column and z / 50 the row, with the fraction blending neighbours. x = 12775
    // is column 255.5, halfway between column 255 and column 0 of the same row. x = -25 is -0.5:
    // column 0 stays the base and the fraction goes negative, giving 1.5 times the first sample
    // less half the second. Coordinates far outside clamp to the edge samples, and NaN expects
    // index 0.
    const struct
    {
        const char* what;
        float x, z;
        double expected;
    } cases[] = {
        {"origin", 0, 0, Sample(0, 0) * S},
        {"sample (10, 53)", 53 * 50, 10 * 50, S},
        {"sample (123, 218)", 218 * 50, 123 * 50, 0},
        {"sample (255, 255)", 12750, 12750, Sample(255, 255) * S},
        {"middle of the first cell", 25, 25,
         (Sample(0, 0) + Sample(0, 1) + Sample(1, 0) + Sample(1, 1)) / 4 * S},
        {"last column strip blends with column 0", 12775, 500,
         (Sample(10, 255) + Sample(10, 0)) / 2 * S},
        {"extrapolated before column 0", -25, 500, (Sample(10, 0) * 1.5 - Sample(10, 1) * 0.5) * S},
        {"far east clamps to column 255", 1e30f, 500, Sample(10, 255) * S},
        {"far west clamps to column 0", -1e30f, 500, Sample(10, 0) * S},
        {"far north clamps to row 255", 500, 1e30f, Sample(255, 10) * S},
        {"far south clamps to row 0", 500, -1e30f, Sample(0, 10) * S},
        {"just off the end of the grid", 12800, 12800, Sample(255, 255) * S},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 0, Sample(0, 0) * S},
        {"-inf", -std::numeric_limits<float>::infinity(), 12750, Sample(255, 0) * S},
    };
    for (const auto& c : cases)
    {
        const float y = terrain->HeightAt(c.x, c.z);
        EXPECT_TRUE(std::isfinite(y)) << c.what;
        EXPECT_NEAR(y, c.expected, 1e-3) << c.what;
    }
}

// A tiny TGA file: a type, a depth, a size and one repeated pixel (stored blue first for colour).
static bool WriteTga(const std::string& path, unsigned char type, int depth, int width, int height,
                     const std::vector<unsigned char>& pixel)
{
    // Zeroed fields mean no ID text and no colour map. Only the low bytes of width and height are
    // set, so each must stay below 256.
    unsigned char header[18] = {};
    header[2] = type;
    header[12] = static_cast<unsigned char>(width);
    header[14] = static_cast<unsigned char>(height);
    header[16] = static_cast<unsigned char>(depth);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header;
    for (int k = 0; k < width * height && ok; ++k)
        ok = std::fwrite(pixel.data(), 1, pixel.size(), file) == pixel.size();
    // fclose comes first so that the file is closed even after a failed write.
    return std::fclose(file) == 0 && ok;
}

// The ground image is uploaded in the format of the data the file holds; odd widths need packed
// rows.
TEST(TerrainGroundImage, UploadedInTheFormatOfItsData)
{
    const struct
    {
        const char* what;
        unsigned char type;
        // A row of three 24-bit pixels is 9 bytes; under GL's default alignment of 4 it would be
        // read as 12, shifting every row after the first.
        int depth, width, height;
        // Holds depth / 8 bytes, as WriteTga writes it whole for each pixel.
        std::vector<unsigned char> filePixel;
        GLint internalFormat;
        unsigned char rgba[4]; // read back
    } cases[] = {
        {"24-bit, odd width", 2, 24, 3, 5, {30, 20, 10}, GL_RGB, {10, 20, 30, 255}},
        {"32-bit", 2, 32, 4, 2, {30, 20, 10, 40}, GL_RGBA, {10, 20, 30, 40}},
        // Read back as RGBA, a luminance texel gives its value in red only.
        {"grey, odd width", 3, 8, 3, 3, {77}, GL_LUMINANCE, {77, 0, 0, 255}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTempFolder temp("terrain-test");
        const std::string folder = temp.Path();
        ASSERT_FALSE(folder.empty());
        const std::string image = folder + "/ground.tga";
        ASSERT_TRUE(WriteTga(image, c.type, c.depth, c.width, c.height, c.filePixel));
        CTerrain* built = BuildTerrainIn(folder);
        ASSERT_NE(built, nullptr);
        ASSERT_NE(built->groundTexture.pixels, nullptr);

        glBindTexture(GL_TEXTURE_2D, built->groundTexture.textureObject);
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
        EXPECT_EQ(value, c.internalFormat);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
        EXPECT_EQ(value, GL_REPEAT);
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        ASSERT_GT(width * height, 0);
        std::vector<unsigned char> texels(width * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        for (int k = 0; k < width * height; ++k)
            for (int ch = 0; ch < 4; ++ch)
                ASSERT_EQ(texels[k * 4 + ch], c.rgba[ch]) << "texel " << k << " channel " << ch;
        // Pixel-store state belongs to the context, so an alignment left at 1 would carry over
        // into later uploads.
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4) << "the upload restores the row alignment";
        glBindTexture(GL_TEXTURE_2D, 0);
        delete built;
    }
}

// Counts its own destruction, to see the terrain delete what hangs below it.
class CTerrainChildProbe : public CObject
{
  public:
    explicit CTerrainChildProbe(int* counter) : counter(counter) {}
    ~CTerrainChildProbe() override { ++*counter; }
    // Must outlive the probe, whose destructor writes through it.
    int* counter;
};

TEST(TerrainTeardown, DeletesTextureAndObjectsBelow)
{
    CTempFolder folder("terrain-test");
    ASSERT_FALSE(folder.Path().empty());
    CTerrain* built = BuildTerrainIn(folder.Path());
    ASSERT_NE(built, nullptr);
    // The probes are never deleted here; the count reaches 2 only if the terrain's destructor
    // deletes both.
    int deleted = 0;
    (new CTerrainChildProbe(&deleted))->AttachTo(built);
    (new CTerrainChildProbe(&deleted))->AttachTo(built);
    // Copied out because the name is still needed after the terrain is gone.
    const GLuint texture = built->groundTexture.textureObject;
    // glIsTexture is true only for a name that has been bound once, so this bind makes sure the
    // check before deletion holds and the one after it means something.
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindTexture(GL_TEXTURE_2D, 0);
    ASSERT_TRUE(glIsTexture(texture));
    delete built;
    EXPECT_EQ(deleted, 2);
    EXPECT_FALSE(glIsTexture(texture));
}
