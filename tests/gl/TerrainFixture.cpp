// TerrainFixture.cpp: builds the shared test terrain away from any asset folder.
#include "tests/gl/TerrainFixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <climits>

#include "terrain/Random.h"
#include "terrain/Terrain.h"
#include "tests/support/TempFolder.h"

// Builds one terrain per test suite and shares it through a static pointer until the suite ends,
// switching the process's working directory during construction because the ground image is looked
// up there.
CTerrain* TerrainFixture::terrain = nullptr;

// Returns null if the folder cannot be entered; otherwise the caller owns the terrain and deletes
// it.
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
    CTempFolder folder("terrain-test");
    ASSERT_FALSE(folder.Path().empty());
    terrain = BuildTerrainIn(folder.Path());
    ASSERT_NE(terrain, nullptr);
}

void TerrainFixture::TearDownTestSuite()
{
    delete terrain;
    terrain = nullptr;
}

float TerrainFixture::Sample(int r, int c)
{
    return terrain->heights[r * terrain->size + c];
}
