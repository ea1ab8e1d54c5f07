// micro_md2.cpp: MD2 decoding from memory, Load from a file, one Animate call of a 500-triangle
// model, and the same for the demo's two characters.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <vector>

#include "bench/BenchContext.h"
#include "models/MD2Model.h"
#include "platform/gl.h"
#include "tests/unit/MD2TestWriter.h"

// A character-sized model: 198 keyframes of 300 vertices, 500 triangles, 300 texture coordinates.
static MD2TestModel CharacterModel()
{
    MD2TestModel model;
    model.vertexCount = 300;
    for (int i = 0; i < 300; ++i)
        model.texCoords.push_back({int16_t(i % 256), int16_t(i / 2)});
    for (int i = 0; i < 500; ++i)
        model.triangles.push_back({uint16_t(i % 300), uint16_t((i * 7 + 1) % 300),
                                   uint16_t((i * 13 + 2) % 300), uint16_t(i % 300),
                                   uint16_t((i + 1) % 300), uint16_t((i + 2) % 300)});
    for (int f = 0; f < 198; ++f)
    {
        MD2TestFrame frame;
        frame.scale[0] = frame.scale[1] = frame.scale[2] = 0.1f;
        for (int v = 0; v < 300; ++v)
            frame.packed.push_back({uint8_t(v * 31 + f), uint8_t(v * 17), uint8_t(v * 5 + 2 * f)});
        model.frames.push_back(frame);
    }
    return model;
}

static void BM_MD2DecodeFromMemory(benchmark::State& state)
{
    std::vector<unsigned char> bytes = BuildMD2(CharacterModel());
    for (auto _ : state)
    {
        MD2File file;
        std::string reason;
        CMD2Model::ParseFile(bytes.data(), bytes.size(), &file, &reason);
        std::vector<CVector3> vertices(size_t(file.header.frameCount) *
                                       size_t(file.header.vertexCount));
        std::vector<TexCoord> texCoords(size_t(file.header.texCoordCount));
        std::vector<ModelTriangle> triangles(size_t(file.header.triangleCount));
        CMD2Model::DecodeVertices(file, vertices.data());
        CMD2Model::DecodeTexCoords(file, 256.0f, 256.0f, texCoords.data());
        CMD2Model::DecodeTriangles(file, triangles.data());
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_MD2DecodeFromMemory)->Unit(benchmark::kMicrosecond);

// Load reads the file and decodes it; with no skin named, no image is read or uploaded.
static void BM_MD2LoadFromFile(benchmark::State& state)
{
    if (!MakeBenchContext())
    {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    std::string path = "/tmp/micro_md2_" + std::to_string(getpid()) + "_tris_md2";
    std::vector<unsigned char> bytes = BuildMD2(CharacterModel());
    WriteBytes(path, bytes);
    for (auto _ : state)
    {
        CMD2Model model;
        // No skin: the figure is the model's own reading and decoding, without a report line on
        // standard error in every iteration about a skin that is not there.
        benchmark::DoNotOptimize(model.Load(path.c_str(), nullptr));
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_MD2LoadFromFile)->Unit(benchmark::kMicrosecond);

static void BM_MD2Animate500Triangles(benchmark::State& state)
{
    if (!MakeBenchContext())
    {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    std::string path = "/tmp/micro_md2_" + std::to_string(getpid()) + "_anim_md2";
    WriteBytes(path, BuildMD2(CharacterModel()));
    CMD2Model model;
    model.Load(path.c_str(), nullptr);
    std::remove(path.c_str());
    for (auto _ : state)
        model.Animate(40, 46, 0.175f);
    glFinish();
    state.SetItemsProcessed(int64_t(state.iterations()) * model.triangleCount);
}
BENCHMARK(BM_MD2Animate500Triangles)->Unit(benchmark::kMicrosecond);

// The demo's characters as the world names them, by index: 0 the first, 1 the second.
static const char* const kCharacterModels[] = {"models\\sodf8\\tris.md2", "models\\ogro\\tris.md2"};
static const char* const kCharacterSkins[] = {"models\\sodf8\\abarlith.pcx",
                                              "models\\ogro\\ogrobase.pcx"};

// Load of a character with its skin (read, PCX rescale and upload), as the world's population does
// it.
static void BM_MD2LoadCharacter(benchmark::State& state)
{
    if (!MakeBenchContext() || !EnterAssetsFolder())
    {
        state.SkipWithError("no headless OpenGL context or no assets folder");
        return;
    }
    const int which = int(state.range(0));
    for (auto _ : state)
    {
        CMD2Model model;
        if (!model.Load(kCharacterModels[which], kCharacterSkins[which]))
        {
            state.SkipWithError("the character does not load");
            break;
        }
    }
    glFinish();
}
BENCHMARK(BM_MD2LoadCharacter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One Animate of a character in its running range (keyframes 40 to 45), as one frame draws it.
static void BM_MD2AnimateCharacter(benchmark::State& state)
{
    if (!MakeBenchContext() || !EnterAssetsFolder())
    {
        state.SkipWithError("no headless OpenGL context or no assets folder");
        return;
    }
    const int which = int(state.range(0));
    CMD2Model model;
    if (!model.Load(kCharacterModels[which], kCharacterSkins[which]))
    {
        state.SkipWithError("the character does not load");
        return;
    }
    for (auto _ : state)
        model.Animate(40, 46, 0.1f);
    glFinish();
    state.SetItemsProcessed(int64_t(state.iterations()) * model.triangleCount);
}
BENCHMARK(BM_MD2AnimateCharacter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
