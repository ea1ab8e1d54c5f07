// micro_images.cpp: the PCX and TGA readers on the demo's own files, alone and as CTexture::Load
// runs them.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/BenchContext.h"
#include "models/Texture.h"
#include "platform/gl.h"

static const char* const kSkins[] = {"models/sodf8/abarlith.pcx", "models/ogro/ogrobase.pcx"};

// ReadPcxFile: the file read and run-length decoded into palette indices, no rescaling.
static void BM_ReadPcxSkin(benchmark::State& state)
{
    if (!EnterAssetsFolder())
    {
        state.SkipWithError("no assets folder");
        return;
    }
    for (auto _ : state)
    {
        int xMin, yMin, xMax, yMax;
        unsigned char* palette = nullptr;
        unsigned char* indices =
            CTexture::ReadPcxFile(kSkins[state.range(0)], &xMin, &yMin, &xMax, &yMax, &palette);
        if (!indices)
        {
            state.SkipWithError("the skin does not read");
            break;
        }
        benchmark::DoNotOptimize(indices);
        std::free(indices);
        std::free(palette);
    }
}
BENCHMARK(BM_ReadPcxSkin)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ReadTgaFile on the ground image.
static void BM_ReadTgaGround(benchmark::State& state)
{
    if (!EnterAssetsFolder())
    {
        state.SkipWithError("no assets folder");
        return;
    }
    for (auto _ : state)
    {
        unsigned char type;
        int width, height, bits;
        unsigned char* pixels = CTexture::ReadTgaFile("ground.tga", &type, &width, &height, &bits);
        if (!pixels)
        {
            state.SkipWithError("the ground does not read");
            break;
        }
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
    }
}
BENCHMARK(BM_ReadTgaGround)->Unit(benchmark::kMicrosecond);

// CTexture::Load of a skin: the PCX reader, the palette expansion and the power-of-two rescale in
// GLU.
static void BM_TextureLoadPcxSkin(benchmark::State& state)
{
    if (!MakeBenchContext() || !EnterAssetsFolder())
    {
        state.SkipWithError("no headless OpenGL context or no assets folder");
        return;
    }
    for (auto _ : state)
    {
        CTexture texture;
        texture.Load(kSkins[state.range(0)]);
        benchmark::DoNotOptimize(texture.pixels);
    }
}
BENCHMARK(BM_TextureLoadPcxSkin)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// CTexture::Load of the ground image: the TGA reader and the red/blue swap.
static void BM_TextureLoadTgaGround(benchmark::State& state)
{
    if (!EnterAssetsFolder())
    {
        state.SkipWithError("no assets folder");
        return;
    }
    for (auto _ : state)
    {
        CTexture texture;
        texture.Load("ground.tga");
        benchmark::DoNotOptimize(texture.pixels);
    }
}
BENCHMARK(BM_TextureLoadTgaGround)->Unit(benchmark::kMicrosecond);
