// TerrainFixture.h: the demo's 256 x 256 terrain, built once from the generator's start state for
// the GL tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

class CTerrain;

// Builds the terrain in an empty temporary folder (so no "ground.tga" is found) and keeps it for
// the suite.
class TerrainFixture : public testing::Test
{
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // The sample at row r, column c of the terrain's field.
    static float Sample(int r, int c);

    static CTerrain* terrain;
};

// Runs the constructor of CTerrain(256, 0.4) with `folder` as the current directory, from generator
// state 1.
CTerrain* BuildTerrainIn(const std::string& folder);
