// HeightFieldTest.cpp: the generator's recurrence, the offsets and the midpoint-displacement
// ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "terrain/Random.h"
#include "terrain/Terrain.h"

// Generator state after `draws` draws from state 1, seen through the next three draws (a lone
// 15-bit draw could match by chance).
static std::vector<int> NextDrawsAfter(long draws)
{
    SeedRandom(1);
    for (long k = 0; k < draws; ++k)
        DrawRandom();
    return {DrawRandom(), DrawRandom(), DrawRandom()};
}

static std::vector<int> NextDraws()
{
    return {DrawRandom(), DrawRandom(), DrawRandom()};
}

// Seeds the generator so that its next state is `next` (214013 is odd, so it has an inverse mod
// 2^32, found by Newton's iteration, each step doubling the correct low bits).
static void SeedBefore(unsigned int next)
{
    unsigned int inverse = 1;
    for (int k = 0; k < 5; ++k)
        inverse *= 2u - 214013u * inverse;
    SeedRandom((next - 2531011u) * inverse);
}

TEST(Random, FirstDrawsFromStateOne)
{
    SeedRandom(1);
    EXPECT_EQ(DrawRandom(), 41);
    EXPECT_EQ(DrawRandom(), 18467);
    EXPECT_EQ(DrawRandom(), 6334);
}

// Bit 31 of the state is masked off: a draw is bits 16 to 30.
TEST(Random, DrawIsBitsSixteenToThirty)
{
    SeedBefore(0xFFFF0000u);
    EXPECT_EQ(DrawRandom(), 32767);
    SeedBefore(0x8000FFFFu);
    EXPECT_EQ(DrawRandom(), 0);
}

TEST(RandomOffset, EndsOfTheRange)
{
    SeedBefore(0x00000000u);
    EXPECT_EQ(CTerrain::RandomOffset(-64, 64), -64.0);
    SeedBefore(0x7FFF0000u);
    const double top = CTerrain::RandomOffset(-64, 64);
    EXPECT_LT(top, 64.0);
    EXPECT_NEAR(top, 64.0, 1e-6);
    // Rounded to float, the same draw reaches 64: that is why the fill adds the unrounded value.
    SeedBefore(0x7FFF0000u);
    EXPECT_EQ(CTerrain::RandomInRange(-64, 64), 64.0f);
}

// Small fields against values from an independent reference of the same arithmetic, from state 1.
TEST(FillHeightField, SmallFieldsMatchReference)
{
    struct Case
    {
        int size;
        float roughness;
        std::vector<float> expected;
    };
    const Case cases[] = {
        // One sample, written three times: the sum of the three offsets of draws 41, 18467, 6334.
        {1, 0.4f, {-0.3709295988082886f}},
        // Roughness 0 keeps the full range at the second level; 0.4 shrinks it.
        {2,
         0.0f,
         {0.516146183013916f, 0.3387131989002228f, -0.21245291829109192f, -0.3621402680873871f}},
        {2,
         0.4f,
         {0.30976200103759766f, 0.17102253437042236f, -0.2516697347164154f, -0.3653815984725952f}},
        {4,
         0.0f,
         {-0.6791969537734985f, 0.03612273931503296f, -0.8459187150001526f, -1.1753251552581787f,
          -1.8454145193099976f, 1.1256558895111084f, -1.2374045848846436f, -0.566646158695221f,
          -0.28508228063583374f, -0.29662370681762695f, 0.506338894367218f, -1.8336354494094849f,
          -0.6032983660697937f, -1.5162204504013062f, 0.09755086898803711f, -1.5039896965026855f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " roughness " << c.roughness);
        // Garbage in the array must not matter: every sample is written before it is read.
        std::vector<float> h(c.size * c.size, 1e9f);
        SeedRandom(1);
        CTerrain::FillHeightField(h.data(), c.size, c.roughness);
        for (size_t k = 0; k < h.size(); ++k)
            EXPECT_EQ(h[k], c.expected[k]) << "sample " << k;
    }
}

TEST(GenerateHeightField, SingleSampleStaysUnnormalised)
{
    float h = 0;
    SeedRandom(1);
    CTerrain::GenerateHeightField(&h, 1, 0.4f);
    EXPECT_EQ(h, -0.3709295988082886f);
}

class GroundField : public testing::Test
{
  protected:
    static const int N = 256;
    static void SetUpTestSuite()
    {
        raw = new std::vector<float>(N * N);
        SeedRandom(1);
        CTerrain::FillHeightField(raw->data(), N, 0.4f);
        afterFill = new std::vector<int>(NextDraws());
    }
    static void TearDownTestSuite()
    {
        delete raw;
        delete afterFill;
    }
    static float At(const std::vector<float>& h, int r, int c) { return h[r * N + c]; }
    static std::vector<float>* raw;
    static std::vector<int>* afterFill;
};
std::vector<float>* GroundField::raw = nullptr;
std::vector<int>* GroundField::afterFill = nullptr;

TEST_F(GroundField, TakesFourToTheNineMinusOneDraws)
{
    EXPECT_EQ(*afterFill, NextDrawsAfter(262143));
}

TEST_F(GroundField, ExtremesBeforeNormalising)
{
    const auto lowest = std::min_element(raw->begin(), raw->end()) - raw->begin();
    const auto highest = std::max_element(raw->begin(), raw->end()) - raw->begin();
    EXPECT_EQ(lowest, 123 * N + 218);
    EXPECT_EQ(highest, 10 * N + 53);
    EXPECT_NEAR(At(*raw, 123, 218), -113.03124, 1e-4);
    EXPECT_NEAR(At(*raw, 10, 53), 42.216724, 1e-4);
}

TEST_F(GroundField, NormalisedOntoZeroToOne)
{
    std::vector<float> h = *raw;
    CTerrain::NormalizeHeights(h.data(), N);
    EXPECT_EQ(At(h, 123, 218), 0.0f);
    EXPECT_EQ(At(h, 10, 53), 1.0f);
    EXPECT_GE(*std::min_element(h.begin(), h.end()), 0.0f);
    EXPECT_LE(*std::max_element(h.begin(), h.end()), 1.0f);
    // Neighbours of the origin, including the wrapped last column, from the independent reference.
    const struct
    {
        int r, c;
        float value;
    } samples[] = {{0, 0, 0.6900073289871216f},   {0, 1, 0.7041078209877014f},
                   {1, 0, 0.7078867554664612f},   {1, 1, 0.6551971435546875f},
                   {0, 255, 0.7478076219558716f}, {1, 255, 0.6698068976402283f}};
    for (const auto& s : samples)
        EXPECT_EQ(At(h, s.r, s.c), s.value) << "sample " << s.r << "," << s.c;
}

TEST_F(GroundField, GenerateIsFillThenNormalise)
{
    std::vector<float> expected = *raw;
    CTerrain::NormalizeHeights(expected.data(), N);
    std::vector<float> h(N * N);
    SeedRandom(1);
    CTerrain::GenerateHeightField(h.data(), N, 0.4f);
    EXPECT_EQ(h, expected);
}

TEST(NormalizeHeights, EqualSamplesLeftUnchanged)
{
    std::vector<float> h(4, 3.5f);
    CTerrain::NormalizeHeights(h.data(), 2);
    EXPECT_EQ(h, std::vector<float>(4, 3.5f));
}
