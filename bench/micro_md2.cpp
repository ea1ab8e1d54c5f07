// micro_md2.cpp: MD2 decoding from memory, Load from a file, and one Animate call of a 500-triangle model.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <vector>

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
        model.triangles.push_back({uint16_t(i % 300), uint16_t((i * 7 + 1) % 300), uint16_t((i * 13 + 2) % 300),
                                   uint16_t(i % 300), uint16_t((i + 1) % 300), uint16_t((i + 2) % 300)});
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

// A surfaceless EGL context on Mesa, made current once for the benchmarks that draw.
static bool MakeContext()
{
    static int made = -1;
    if (made >= 0)
        return made == 1;
    made = 0;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return false;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API))
        return false;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                       EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 16, EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1)
        return false;
    const EGLint surfaceAttributes[] = {EGL_WIDTH, 800, EGL_HEIGHT, 600, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT ||
        eglMakeCurrent(display, surface, surface, context) != EGL_TRUE)
        return false;
    made = 1;
    return true;
}

static void BM_MD2DecodeFromMemory(benchmark::State& state)
{
    std::vector<unsigned char> bytes = BuildMD2(CharacterModel());
    for (auto _ : state)
    {
        MD2File file;
        std::string reason;
        CMD2Model::ParseFile(bytes.data(), bytes.size(), &file, &reason);
        std::vector<CVector3> vertices(size_t(file.header.frameCount) * size_t(file.header.vertexCount));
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

// Load reads the file and decodes it; the skin named does not exist, so no upload is timed.
static void BM_MD2LoadFromFile(benchmark::State& state)
{
    if (!MakeContext())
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
        benchmark::DoNotOptimize(model.Load(path.c_str(), "/tmp/no_such_skin.pcx"));
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_MD2LoadFromFile)->Unit(benchmark::kMicrosecond);

static void BM_MD2Animate500Triangles(benchmark::State& state)
{
    if (!MakeContext())
    {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    std::string path = "/tmp/micro_md2_" + std::to_string(getpid()) + "_anim_md2";
    WriteBytes(path, BuildMD2(CharacterModel()));
    CMD2Model model;
    model.Load(path.c_str(), "/tmp/no_such_skin.pcx");
    std::remove(path.c_str());
    for (auto _ : state)
        model.Animate(40, 46, 0.175f);
    glFinish();
    state.SetItemsProcessed(int64_t(state.iterations()) * model.triangleCount);
}
BENCHMARK(BM_MD2Animate500Triangles)->Unit(benchmark::kMicrosecond);
