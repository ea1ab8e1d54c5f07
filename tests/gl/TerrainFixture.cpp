// TerrainFixture.cpp: builds the shared test terrain away from any asset folder.
#include "tests/gl/TerrainFixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <climits>

#include "terrain/Random.h"
#include "terrain/Terrain.h"

CTerrain* TerrainFixture::terrain = nullptr;

std::string MakeTempFolder()
{
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/terrain-test-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        return std::string();
    return pattern;
}

CTerrain* BuildTerrainIn(const std::string& folder)
{
    char previous[PATH_MAX];
    if (!getcwd(previous, sizeof previous) || chdir(folder.c_str()) != 0)
        return nullptr;
    SeedRandom(1);
    CTerrain* built = new CTerrain(256, 0.4f);
    if (chdir(previous) != 0)
        ADD_FAILURE() << "cannot return to " << previous;
    return built;
}

void TerrainFixture::SetUpTestSuite()
{
    const std::string folder = MakeTempFolder();
    ASSERT_FALSE(folder.empty());
    terrain = BuildTerrainIn(folder);
    rmdir(folder.c_str());
    ASSERT_NE(terrain, nullptr);
}

void TerrainFixture::TearDownTestSuite()
{
    delete terrain;
    terrain = nullptr;
}

float TerrainFixture::Sample(int r, int c) { return terrain->heights[r * terrain->size + c]; }
