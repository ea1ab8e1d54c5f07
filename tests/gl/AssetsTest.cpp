// AssetsTest.cpp: the program's own readers load every generated asset with the sizes the demo
// expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "models/MD2Model.h"
#include "models/Texture.h"

static std::string AssetPath(const char* name)
{
    return std::string(ASSETS_DIR) + "/" + name;
}

TEST(Assets, GroundTextureLoadsAsTrueColourTga)
{
    CTexture ground;
    ground.Load(AssetPath("ground.tga").c_str());
    ASSERT_NE(ground.pixels, nullptr);
    EXPECT_EQ(ground.sourceFormat, 2);
    EXPECT_EQ(ground.tgaImageType, 2);
    EXPECT_EQ(ground.bitsPerPixel, 24);
    EXPECT_EQ(ground.width, 256);
    EXPECT_EQ(ground.height, 256);
}

// Each character: its name, file, skin, the skin's size in the file and after power-of-two
// rescaling.
struct CharacterCase
{
    const char* name;
    const char* model;
    const char* skin;
    int width, height, potWidth, potHeight;
};

// gtest prints a case by its name in failures, not as the bytes of the structure.
static void PrintTo(const CharacterCase& c, std::ostream* out)
{
    *out << c.name;
}

class CharacterAssets : public testing::TestWithParam<CharacterCase>
{
};

TEST_P(CharacterAssets, LoadWithSkinFramesAndCoordinatesInside)
{
    const CharacterCase& c = GetParam();
    CMD2Model model;
    ASSERT_TRUE(model.Load(AssetPath(c.model).c_str(), AssetPath(c.skin).c_str()));
    ASSERT_NE(model.skin, nullptr);
    ASSERT_NE(model.skin->pixels, nullptr);
    EXPECT_EQ(model.skin->sourceFormat, 0);
    EXPECT_EQ(model.skin->width, c.width);
    EXPECT_EQ(model.skin->height, c.height);
    EXPECT_EQ(model.skin->potWidth, c.potWidth);
    EXPECT_EQ(model.skin->potHeight, c.potHeight);
    EXPECT_NE(model.skin->textureObject, 0u);

    EXPECT_EQ(model.frameCount, 198);
    EXPECT_GT(model.triangleCount, 200);
    for (int i = 0; i < model.texCoordCount; ++i)
    {
        ASSERT_GE(model.texCoords[i].s, 0.0f) << "coordinate " << i;
        ASSERT_LE(model.texCoords[i].s, 1.0f) << "coordinate " << i;
        ASSERT_GE(model.texCoords[i].t, 0.0f) << "coordinate " << i;
        ASSERT_LE(model.texCoords[i].t, 1.0f) << "coordinate " << i;
    }

    // Standing (keyframe 0): soles 25 units below the origin, about 56 units tall, upright along z.
    float low = model.vertices[0].z, high = low;
    for (int v = 0; v < model.vertexCount; ++v)
    {
        low = std::min(low, model.vertices[v].z);
        high = std::max(high, model.vertices[v].z);
    }
    EXPECT_NEAR(low, -25.0f, 0.5f);
    EXPECT_NEAR(high - low, 56.0f, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Both, CharacterAssets,
    testing::Values(CharacterCase{"sodf8", "models/sodf8/tris.md2", "models/sodf8/abarlith.pcx",
                                  320, 200, 256, 128},
                    CharacterCase{"ogro", "models/ogro/tris.md2", "models/ogro/ogrobase.pcx", 256,
                                  256, 256, 256}),
    [](const testing::TestParamInfo<CharacterCase>& info) { return std::string(info.param.name); });
