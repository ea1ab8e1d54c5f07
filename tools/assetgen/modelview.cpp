// modelview.cpp: modelview ASSETDIR OUTPREFIX [KEYFRAME...] - draws both characters with the
// program's own model code in a headless context, skinned as the demo draws them, each keyframe
// (default: 0, standing, and 42, running) from the front, the front-left, the side and the back,
// and writes OUTPREFIX-<model>.ppm contact sheets.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "models/MD2Model.h"
#include "models/Texture.h"
#include "platform/gl.h"
#include "tools/CommandLine.h"
#include "tools/assetgen/SaveFile.h"
#include "tools/headless/HeadlessContext.h"

static const char kUsage[] =
    "usage: modelview ASSETDIR OUTPREFIX [KEYFRAME...]\n"
    "  draws both characters of ASSETDIR (models/sodf8 and models/ogro, as the demo reads them) "
    "with\n"
    "  their skins, one row for each keyframe (default 0, standing, and 42, running; 0 ... 197), "
    "from\n"
    "  the front, the front-left, the side and the back, into OUTPREFIX-sodf8.ppm and\n"
    "  OUTPREFIX-ogro.ppm; at most 45 keyframes, a sheet 960 x 16200 pixels\n";

static const int kPanelWidth = 240;
static const int kPanelHeight = 360;
static const int kViews = 4;
// The tallest sheet drawn: the most that OpenGL drivers and image tools commonly take a side (this
// machine's ImageMagick refuses more); 45 keyframes, 47 MB a sheet.
static const int kMaxSheetHeight = 16384;
static const int kMaxKeyframes = kMaxSheetHeight / kPanelHeight;
static_assert(kMaxKeyframes == 45 && kPanelWidth * kViews == 960,
              "the usage names the largest sheet");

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
    // The range ends at the frame itself so that the model's last keyframe draws too.
    model->Animate(frame, frame, 0.0f);
}

// Writes the colour buffer as a binary PPM, top row first, whole or not at all; false, with the
// reason in errno, when the file cannot be written.
static bool WritePpm(const std::string& path, int width, int height)
{
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> pixels(rowBytes * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const std::string header =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<unsigned char> file(header.begin(), header.end());
    file.reserve(header.size() + pixels.size());
    for (int y = height - 1; y >= 0; --y)
        file.insert(file.end(), pixels.begin() + static_cast<size_t>(y) * rowBytes,
                    pixels.begin() + static_cast<size_t>(y + 1) * rowBytes);
    return SaveFileWhole(path, file.data(), file.size());
}

// The two characters as the demo loads them: its own paths, relative to the assets' folder, which
// is the current directory (a dot in a folder's name would hide the skin's extension otherwise).
struct Character
{
    const char* name;
    const char* modelPath;
    const char* skinPath;
};
static const Character kCharacters[] = {
    {"sodf8", "models\\sodf8\\tris.md2", "models\\sodf8\\abarlith.pcx"},
    {"ogro", "models\\ogro\\tris.md2", "models\\ogro\\ogrobase.pcx"},
};

// Draws one contact sheet of `model`: a row of views for each keyframe.
static void DrawSheet(CMD2Model* model, const std::vector<int>& frames)
{
    int rows = static_cast<int>(frames.size());
    glClearColor(0.7f, 0.8f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    const float yaws[kViews] = {-90.0f, -50.0f, 0.0f, 140.0f};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kViews; ++c)
            DrawPanel(model, frames[r], c, r, rows, yaws[c]);
    glFinish();
}

// Reads the keyframe numbers after the two folders; false for one that is not a whole number.
static bool ReadKeyframes(int argc, char** argv, std::vector<int>* frames, const char** bad)
{
    for (int i = 3; i < argc; ++i)
    {
        char* end = nullptr;
        errno = 0;
        long frame = std::strtol(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || errno != 0 || frame < 0 || frame > INT_MAX)
        {
            *bad = argv[i];
            return false;
        }
        frames->push_back(static_cast<int>(frame));
    }
    if (frames->empty())
        *frames = {0, 42};
    return true;
}

// The keyframes to draw, or the refusal of one that is not a number or of more than a sheet holds:
// kToolGoesOn, or the usage error's exit code.
static int TakeKeyframes(int argc, char** argv, std::vector<int>* frames)
{
    const char* bad = nullptr;
    if (!ReadKeyframes(argc, argv, frames, &bad))
        return RefuseArguments("modelview", kUsage, "keyframe %s is not a number 0 or above", bad);
    if (frames->size() > size_t(kMaxKeyframes))
        return RefuseArguments("modelview", kUsage,
                               "%zu keyframes make a sheet %zu pixels tall, past the %d a sheet "
                               "may be: give at most %d",
                               frames->size(), frames->size() * kPanelHeight, kMaxSheetHeight,
                               kMaxKeyframes);
    return kToolGoesOn;
}

// OUTPREFIX as an absolute path, since the viewer then moves into the assets' folder.
static std::string Absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char here[PATH_MAX];
    return getcwd(here, sizeof here) ? std::string(here) + "/" + path : path;
}

int main(int argc, char** argv)
{
    int status = CheckToolArguments(argc, argv, "modelview", kUsage, 2, -1);
    if (status != kToolGoesOn)
        return status;
    std::vector<int> frames;
    status = TakeKeyframes(argc, argv, &frames);
    if (status != kToolGoesOn)
        return status;
    const std::string out = Absolute(argv[2]);
    if (chdir(argv[1]) != 0)
        return ReportSystemError("modelview", "enter the assets' folder", argv[1], errno);
    if (!MakeHeadlessContext(kPanelWidth * kViews, kPanelHeight * static_cast<int>(frames.size())))
    {
        std::fprintf(stderr, "modelview: no headless OpenGL context (EGL surfaceless on Mesa)\n");
        return kToolFailed;
    }
    CMD2Model models[2];
    for (int m = 0; m < 2; ++m)
    {
        const Character& character = kCharacters[m];
        if (!models[m].Load(character.modelPath, character.skinPath))
        {
            std::fprintf(stderr, "modelview: cannot load %s/models/%s/tris.md2\n", argv[1],
                         character.name);
            return kToolFailed;
        }
        for (int frame : frames)
            if (frame >= models[m].frameCount)
                return RefuseArguments("modelview", kUsage,
                                       "keyframe %d is past the last one of %s (%d)", frame,
                                       character.name, models[m].frameCount - 1);
    }
    for (int m = 0; m < 2; ++m)
    {
        DrawSheet(&models[m], frames);
        const std::string path = out + "-" + kCharacters[m].name + ".ppm";
        errno = 0;
        if (!WritePpm(path, kPanelWidth * kViews, kPanelHeight * static_cast<int>(frames.size())))
            return ReportSystemError("modelview", "write", path.c_str(), errno);
    }
    return 0;
}
