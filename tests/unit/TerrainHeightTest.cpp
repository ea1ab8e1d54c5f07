// TerrainHeightTest.cpp: the bilinear ground height on a small periodic field, on and off the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "terrain/Terrain.h"

static const int kN = 4;
static const float kCell = 50.0f;
static const float kScale = 175.0f;

// A 4 x 4 field whose samples all differ and are not linear in r or c, so a wrong corner shows.
static std::vector<float> SmallField()
{
    std::vector<float> h(kN * kN);
    for (int r = 0; r < kN; ++r)
        for (int c = 0; c < kN; ++c)
            h[r * kN + c] = 0.05f * ((r * 7 + c * c * 3) % 17) + 0.01f * r;
    return h;
}

class HeightOnSmallField : public testing::Test
{
  protected:
    // The exact-size vector lets the address sanitizer catch any read past the samples.
    std::vector<float> h = SmallField();
    double H(int r, int c) const { return h[r * kN + c] * static_cast<double>(kScale); }
    float At(float x, float z) const
    {
        return CTerrain::HeightOnField(h.data(), kN, kCell, kScale, x, z);
    }
};

TEST_F(HeightOnSmallField, SamplePointsAreSamplesTimesScale)
{
    for (int r = 0; r < kN; ++r)
        for (int c = 0; c < kN; ++c)
            EXPECT_FLOAT_EQ(At(c * kCell, r * kCell), static_cast<float>(H(r, c))) << r << "," << c;
}

TEST_F(HeightOnSmallField, InsideTheDomain)
{
    const struct
    {
        const char* what;
        float x, z;
        double expected;
    } cases[] = {
        {"cell middle", 25, 25, (H(0, 0) + H(0, 1) + H(1, 0) + H(1, 1)) / 4},
        {"quarter along x", 12.5f, 50, H(1, 0) * 0.75 + H(1, 1) * 0.25},
        {"quarter along z", 100, 62.5f, H(1, 2) * 0.75 + H(2, 2) * 0.25},
        {"last column strip wraps to column 0", 175, 50, (H(1, 3) + H(1, 0)) / 2},
        {"last row strip wraps to row 0", 50, 175, (H(3, 1) + H(0, 1)) / 2},
        {"last corner cell wraps both ways", 175, 175, (H(3, 3) + H(3, 0) + H(0, 3) + H(0, 0)) / 4},
        {"just below the far end", 199.99f, 0, H(0, 3) + (H(0, 0) - H(0, 3)) * (199.99f / 50 - 3)},
        {"extrapolated band in x", -25, 0, H(0, 0) * 1.5 - H(0, 1) * 0.5},
        {"extrapolated band in z", 50, -25, H(0, 1) * 1.5 - H(1, 1) * 0.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(At(c.x, c.z), c.expected, 1e-4) << c.what;
}

// Off the grid the query answers the nearest edge of the ground: column 0 or N - 1 (row likewise),
// keeping the formula along the other axis.
TEST_F(HeightOnSmallField, OffTheGridClampsToTheNearestEdge)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* what;
        float x, z;
        double expected;
    } cases[] = {
        {"at -cellSize", -50, 0, H(0, 0)},
        {"at N x cellSize", 200, 50, H(1, 3)},
        {"far east, between rows", 1e6f, 75, (H(1, 3) + H(2, 3)) / 2},
        {"far west, between rows", -1e6f, 75, (H(1, 0) + H(2, 0)) / 2},
        {"far north", 100, 1e6f, H(3, 2)},
        {"far south in the band of x", -25, -1e6f, H(0, 0) * 1.5 - H(0, 1) * 0.5},
        {"huge positive corner", 1e30f, 1e30f, H(3, 3)},
        {"huge negative corner", -1e30f, -1e30f, H(0, 0)},
        {"mixed huge", 1e30f, -1e30f, H(0, 3)},
        {"largest float", std::numeric_limits<float>::max(), 0, H(0, 3)},
        {"+inf", inf, inf, H(3, 3)},
        {"-inf", -inf, 100, H(2, 0)},
        {"NaN x", nan, 100, H(2, 0)},
        {"NaN both", nan, nan, H(0, 0)},
    };
    for (const auto& c : cases)
    {
        const float y = At(c.x, c.z);
        EXPECT_TRUE(std::isfinite(y)) << c.what;
        EXPECT_NEAR(y, c.expected, 1e-4) << c.what;
    }
}

// A one-sample field is its own neighbour everywhere.
TEST(HeightOnField, SingleSample)
{
    const float h = 0.5f;
    for (float x : {0.0f, 10.0f, -10.0f, 1e9f})
        EXPECT_FLOAT_EQ(CTerrain::HeightOnField(&h, 1, kCell, kScale, x, 25), 87.5f) << x;
}
