// modelview.cpp: modelview ASSETDIR OUTPREFIX [KEYFRAME...] - draws both characters with the
// program's own model code in a headless context, each keyframe (default: 0, standing, and 42,
// running) from the front, the front-left, the side and the back, and writes OUTPREFIX-<model>.ppm
// contact sheets.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "models/MD2Model.h"
#include "models/Texture.h"
#include "platform/gl.h"
#include "tools/headless/HeadlessContext.h"

static const int kPanelWidth = 240;
static const int kPanelHeight = 360;
static const int kViews = 4;

// Draws one keyframe in one panel, turned by `yaw` degrees about the vertical, upright as the
// entity draws it (the model's z up, its +x forward) but unscaled.
static void DrawPanel(CMD2Model* model, int frame, int column, int row, int rows, float yaw)
{
    glViewport(column * kPanelWidth, (rows - 1 - row) * kPanelHeight, kPanelWidth, kPanelHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-22.0, 22.0, -33.0, 33.0, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(12.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(yaw, 0.0f, 1.0f, 0.0f);
    glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, 0.0f, -3.0f);
    model->fromFrame = frame;
    model->toFrame = frame;
    model->blend = 0.0f;
    model->Animate(frame, frame + 1, 0.0f);
}

// Writes the colour buffer as a binary PPM, top row first; false when the file cannot be written.
static bool WritePpm(const std::string& path, int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int y = height - 1; y >= 0; --y)
        std::fwrite(&pixels[static_cast<size_t>(y) * width * 3], 1, static_cast<size_t>(width) * 3,
                    file);
    return std::fclose(file) == 0;
}

static bool DrawSheet(const std::string& assets, const std::string& name, const std::string& skin,
                      const std::vector<int>& frames, const std::string& out)
{
    CMD2Model model;
    std::string modelPath = assets + "/models/" + name + "/tris.md2";
    std::string skinPath = assets + "/models/" + name + "/" + skin;
    if (!model.Load(modelPath.c_str(), skinPath.c_str()))
    {
        std::fprintf(stderr, "modelview: cannot load %s\n", modelPath.c_str());
        return false;
    }
    int rows = static_cast<int>(frames.size());
    glClearColor(0.7f, 0.8f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    const float yaws[kViews] = {-90.0f, -50.0f, 0.0f, 140.0f};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kViews; ++c)
            DrawPanel(&model, frames[r], c, r, rows, yaws[c]);
    glFinish();
    return WritePpm(out + "-" + name + ".ppm", kPanelWidth * kViews, kPanelHeight * rows);
}

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: modelview ASSETDIR OUTPREFIX [KEYFRAME...]\n");
        return 2;
    }
    std::vector<int> frames;
    for (int i = 3; i < argc; ++i)
        frames.push_back(std::atoi(argv[i]));
    if (frames.empty())
        frames = {0, 42};
    if (!MakeHeadlessContext(kPanelWidth * kViews, kPanelHeight * static_cast<int>(frames.size())))
    {
        std::fprintf(stderr, "modelview: no headless OpenGL context (EGL surfaceless on Mesa)\n");
        return 1;
    }
    bool ok = DrawSheet(argv[1], "sodf8", "abarlith.pcx", frames, argv[2]);
    ok = DrawSheet(argv[1], "ogro", "ogrobase.pcx", frames, argv[2]) && ok;
    return ok ? 0 : 1;
}
