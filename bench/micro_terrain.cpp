// micro_terrain.cpp: the cost of making the 256 x 256 ground, of one height query on it and of
// drawing it once.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchContext.h"
#include "platform/gl.h"
#include "scene/Camera.h"
#include "terrain/Random.h"
#include "terrain/Terrain.h"

static void BM_GenerateHeightField256(benchmark::State& state)
{
    std::vector<float> heights(256 * 256);
    for (auto _ : state)
    {
        SeedRandom(1);
        CTerrain::GenerateHeightField(heights.data(), 256, 0.4f);
        benchmark::DoNotOptimize(heights.data());
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_GenerateHeightField256)->Unit(benchmark::kMillisecond);

// HeightAt is HeightOnField on the terrain's own field; the query points walk a diagonal across the
// ground and beyond it, so both the bilinear path and the off-grid clamp are measured.
static void BM_HeightAt(benchmark::State& state)
{
    std::vector<float> heights(256 * 256);
    SeedRandom(1);
    CTerrain::GenerateHeightField(heights.data(), 256, 0.4f);
    float x = -1000.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            CTerrain::HeightOnField(heights.data(), 256, 50.0f, 175.0f, x, x * 0.7f));
        x += 37.3f;
        if (x > 14000.0f)
            x = -1000.0f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeightAt);

// One frame of the ground in a real context: the render state and the strips of 160 x 160 cells
// around a camera in the middle of the field.
static void BM_TerrainRenderFrame(benchmark::State& state)
{
    if (!MakeBenchContext() || !EnterAssetsFolder())
    {
        state.SkipWithError("no headless OpenGL context or no assets folder");
        return;
    }
    CTerrain terrain(256, 0.4f);
    CCamera camera;
    camera.position = CVector3(6400.0f, 100.0f, 6400.0f);
    for (auto _ : state)
        terrain.OnRender(&camera);
    glFinish();
    state.SetItemsProcessed(int64_t(state.iterations()) * 160 * 160 * 4);
}
BENCHMARK(BM_TerrainRenderFrame)->Unit(benchmark::kMillisecond);
