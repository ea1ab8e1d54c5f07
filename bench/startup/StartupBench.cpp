// StartupBench.cpp: time from process start to the first completed swap and peak resident memory,
// for the program and for the same window with no world, each run as child processes; plus the
// loading steps timed one by one in the program's child once its window exists.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "app/AppEngine.h"
#include "app/WinMain.h"
#include "audio/Sound.h"
#include "audio/SoundSystem.h"
#include "bench/startup/EmptyEngine.h"
#include "models/Entity.h"
#include "models/MD2Model.h"
#include "models/Texture.h"
#include "platform/com.h"
#include "platform/dmusici.h"
#include "platform/gl.h"
#include "platform/win32.h"
#include "scene/Camera.h"
#include "terrain/Terrain.h"

// Measures start-up by running its own executable again: the parent's main calls RunVariant, which
// forks and execs a child with --child, and the child's main dispatches to RunChild or
// RunPartsChild. A child prints lines of one key and one number; RunVariant reads them from a pipe
// into a map and turns raw timestamps into durations. The parent then takes a median for each key
// and prints the report. Each run needs a fresh process, because peak memory and first-time
// initialisation cannot be reset within one.
static double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A memory figure of this process in KiB from /proc/self/status ("VmHWM:" the peak resident set,
// "VmRSS:" the resident set now); 0 when it cannot be read.
static long StatusKiB(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kib = 0;
    size_t length = std::strlen(field);
    // The value follows the field name after blanks, which atol skips, and it stops at the unit:
    // "VmHWM:   51200 kB" gives 51200.
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0)
            kib = std::atol(line + length);
    std::fclose(status);
    return kib;
}

static long PeakResidentKiB()
{
    return StatusKiB("VmHWM:");
}
static long ResidentKiB()
{
    return StatusKiB("VmRSS:");
}

// The world's loading steps again, one by one, in a process whose window and context exist.
static void PrintSplit()
{
    double t0 = Now();
    float* heights = new float[256 * 256];
    CTerrain::GenerateHeightField(heights, 256, 0.4f);
    double t1 = Now();
    // Freed after t1 is read, so the height field figure covers the allocation and the generation
    // but not the release.
    delete[] heights;

    double t2 = Now();
    {
        CTexture ground;
        ground.Load("ground.tga");
        CTerrain::UploadGroundTexture(&ground);
        CTexture skin1, skin2;
        skin1.Load("models\\sodf8\\abarlith.pcx");
        CTexture::UploadSkin(&skin1);
        skin2.Load("models\\ogro\\ogrobase.pcx");
        CTexture::UploadSkin(&skin2);
        // OpenGL may queue the uploads; glFinish waits for them, so the clock is not read while
        // work is pending. The textures' destructors run at the closing brace and count in t3 -
        // t2.
        glFinish();
    }
    double t3 = Now();

    double t4 = Now();
    {
        // Load reads the skin too: the texture step above is part of this figure.
        CMD2Model model1, model2;
        model1.Load("models\\sodf8\\tris.md2", "models\\sodf8\\abarlith.pcx");
        model2.Load("models\\ogro\\tris.md2", "models\\ogro\\ogrobase.pcx");
        glFinish();
    }
    double t5 = Now();

    double t6 = Now();
    {
        CSoundSystem sound;
        sound.Initialize(NULL);
        CSound* ambient = sound.CreateSound("ambient.wav", false);
        // Read inside the scope, so the figure covers construction, Initialize and CreateSound but
        // leaves out stopping and destroying the sound.
        double t7 = Now();
        std::printf("split_sound %.9f\n", t7 - t6);
        sound.StopAll();
        delete ambient;
    }
    std::printf("split_heightfield %.9f\nsplit_textures %.9f\nsplit_models %.9f\n", t1 - t0,
                t3 - t2, t5 - t4);
}

// A child that builds the world's parts one after another over the empty window and reports the
// resident memory after each, to show which part the program's extra memory belongs to.
static int RunPartsChild(const char* assets)
{
    // The asset names below are relative, so the working directory must be the assets folder
    // before anything is loaded.
    if (chdir(assets) != 0)
        return 1;
    CoInitialize(NULL);
    if (!RegisterWindowClass(GetModuleHandleA(NULL)))
        return 1;
    CEmptyEngine* engine = nullptr;
    try
    {
        engine = new CEmptyEngine("OpenGL Game", false, 800, 600, 16);
    }
    catch (const char*)
    {
        return 1;
    }
    // One whole frame runs before the first reading, so memory taken by the first clear and swap
    // counts as the window's and not as the terrain's.
    engine->RunFrame(1.0f / 60.0f);
    std::printf("rss_window %ld\n", ResidentKiB());
    CTerrain* terrain = new CTerrain(256, 0.4f);
    std::printf("rss_terrain %ld\n", ResidentKiB());
    CSoundSystem* sound = new CSoundSystem();
    sound->Initialize(NULL);
    CSound* ambient = sound->CreateSound("ambient.wav", false);
    sound->Play(ambient, DMUS_SEG_REPEAT_INFINITE);
    std::printf("rss_sound %ld\n", ResidentKiB());
    CEntity* entity1 = new CEntity();
    CEntity* entity2 = new CEntity();
    entity1->AttachTo(terrain);
    entity2->AttachTo(terrain);
    entity1->Load("models\\sodf8\\tris.md2", "models\\sodf8\\abarlith.pcx");
    entity2->Load("models\\ogro\\tris.md2", "models\\ogro\\ogrobase.pcx");
    entity1->SetState(CEntity::kRunning);
    entity2->SetState(CEntity::kRunning);
    std::printf("rss_models %ld\n", ResidentKiB());
    // The same order as the empty engine's RunFrame, without the poll and with the terrain's tree
    // drawn between the camera and the swap.
    engine->PrepareFrame();
    engine->camera->Animate(1.0f / 60.0f);
    terrain->RenderTree(engine->camera);
    SwapBuffers(engine->hdc);
    glFinish();
    std::printf("rss_drawn %ld\npeak_kib %ld\n", ResidentKiB(), PeakResidentKiB());
    std::fflush(stdout);
    sound->StopAll();
    delete terrain;
    delete sound;
    delete ambient;
    delete engine;
    CoUninitialize();
    return 0;
}

// A child: opens the program (or the empty window), runs one frame and reports on standard output.
static int RunChild(bool full, const char* assets)
{
    if (chdir(assets) != 0)
        return 1;
    // Taken on entry, so the parent's to_main covers the fork, the exec and the loading of the
    // program, but none of the set-up below.
    double begin = Now();
    CoInitialize(NULL);
    if (!RegisterWindowClass(GetModuleHandleA(NULL)))
        return 1;
    CEngine* engine = nullptr;
    try
    {
        // Both kinds get the same title, size and depth, so the difference between their figures
        // comes from the engine class alone.
        if (full)
            engine = new CAppEngine("OpenGL Game", false, 800, 600, 16);
        else
            engine = new CEmptyEngine("OpenGL Game", false, 800, 600, 16);
    }
    catch (const char*)
    {
        return 1;
    }
    double built = Now();
    engine->RunFrame(1.0f / 60.0f);
    double swapped = Now();
    // The peak is read here, before PrintSplit loads the textures and models a second time and
    // could raise it. Times go out as raw clock readings; the parent subtracts its own start.
    std::printf("main_entered %.9f\nconstructed %.9f\nfirst_swap %.9f\npeak_kib %ld\n", begin,
                built, swapped, PeakResidentKiB());
    if (full)
        PrintSplit();
    std::fflush(stdout);
    delete engine;
    CoUninitialize();
    return 0;
}

// Runs this program as a child of the given kind and reads its report; the start time is taken just
// before the fork, on the same monotonic clock the child reads.
static bool RunVariant(const char* self, const char* kind, const char* assets,
                       std::map<std::string, double>* out)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    double start = Now();
    pid_t child = fork();
    if (child == 0)
    {
        // The report travels over standard output, so descriptor 1 becomes the pipe's write end
        // before the exec, which keeps it open.
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(self, self, "--child", kind, assets, static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the flushing of stdio buffers copied from the
        // parent, which would otherwise print its pending text twice.
        _exit(127);
    }
    // The parent must drop its own write end, or the read loop below would never see the end of
    // the file after the child exits.
    close(pipeFds[1]);
    FILE* report = fdopen(pipeFds[0], "r");
    char line[256];
    // Reads to the end before waiting: a child blocked on a full pipe would never exit if waitpid
    // came first.
    while (report && std::fgets(line, sizeof line, report))
    {
        char key[64];
        double value;
        // Lines that are not a word followed by a number are skipped, so other text on standard
        // output does no harm. The width 63 leaves room in key for the terminating zero.
        if (std::sscanf(line, "%63s %lf", key, &value) == 2)
            (*out)[key] = value;
    }
    if (report)
        std::fclose(report);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    // The parts child reports memory and no timestamps, so it succeeds on its rss_drawn line and
    // skips the durations below, which need first_swap.
    if (!out->count("first_swap"))
        return out->count("rss_drawn") > 0;
    (*out)["to_first_swap"] = (*out)["first_swap"] - start;
    (*out)["to_main"] = (*out)["main_entered"] - start;
    (*out)["construction"] = (*out)["constructed"] - (*out)["main_entered"];
    (*out)["first_frame"] = (*out)["first_swap"] - (*out)["constructed"];
    return true;
}

static double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    // With 7 values this is the one at index 3; with 4 it is the mean of those at indices 1 and 2.
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

int main(int argc, char** argv)
{
    // Must precede the general child test, which takes any kind other than "full" for the empty
    // window and would run "parts" as that.
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "parts") == 0)
        return RunPartsChild(argv[3]);
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(std::strcmp(argv[2], "full") == 0, argv[3]);

    const char* assets = argc > 1 ? argv[1] : ASSETS_DIR;
    int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    std::map<std::string, std::vector<double>> full, empty;
    for (int i = 0; i < runs; ++i)
    {
        // Alternating the two kinds spreads the machine's load over both alike.
        std::map<std::string, double> a, b;
        // After the fork this path names the child's own executable, which is still this program.
        // One failed child ends the whole benchmark, so the medians never rest on a partial set.
        if (!RunVariant("/proc/self/exe", "full", assets, &a) ||
            !RunVariant("/proc/self/exe", "empty", assets, &b))
        {
            std::fprintf(stderr, "a child failed (is DISPLAY set and the assets folder right?)\n");
            return 1;
        }
        for (auto& entry : a)
            full[entry.first].push_back(entry.second);
        for (auto& entry : b)
            empty[entry.first].push_back(entry.second);
    }
    // Each key gets its own median, possibly from different runs, so the phases printed below need
    // not add up exactly to the total.
    double fullStart = Median(full["to_first_swap"]), emptyStart = Median(empty["to_first_swap"]);
    double fullPeak = Median(full["peak_kib"]) / 1024.0,
           emptyPeak = Median(empty["peak_kib"]) / 1024.0;
    std::printf("bench_startup: medians of %d runs of each kind\n", runs);
    std::printf(
        "start to first swap: program %.1f ms, empty world %.1f ms, ratio %.3f (goal <= 1.5)\n",
        fullStart * 1e3, emptyStart * 1e3, fullStart / emptyStart);
    std::printf("  program:     exec to main %.1f ms, construction %.1f ms, first frame %.1f ms\n",
                Median(full["to_main"]) * 1e3, Median(full["construction"]) * 1e3,
                Median(full["first_frame"]) * 1e3);
    std::printf("  empty world: exec to main %.1f ms, construction %.1f ms, first frame %.1f ms\n",
                Median(empty["to_main"]) * 1e3, Median(empty["construction"]) * 1e3,
                Median(empty["first_frame"]) * 1e3);
    std::printf("  loading steps timed after the window exists: height field %.2f ms, textures "
                "(ground + 2 skins, "
                "load and upload) %.2f ms, models (2 x CMD2Model::Load with skin) %.2f ms, sound "
                "set-up %.2f ms\n",
                Median(full["split_heightfield"]) * 1e3, Median(full["split_textures"]) * 1e3,
                Median(full["split_models"]) * 1e3, Median(full["split_sound"]) * 1e3);
    // With a floor of 50 MiB the limit is 1.2 x 50 + 8 = 68 MiB. A missed limit is only printed;
    // the exit status stays 0.
    std::printf("peak resident memory: program %.1f MiB, empty world %.1f MiB, ratio %.3f; limit "
                "1.2 x floor + 8 MiB"
                " = %.1f MiB: %s\n",
                fullPeak, emptyPeak, fullPeak / emptyPeak, 1.2 * emptyPeak + 8.0,
                fullPeak <= 1.2 * emptyPeak + 8.0 ? "met" : "missed");
    std::map<std::string, double> parts;
    // Each printed step is the difference between neighbouring readings, so the order in
    // RunPartsChild decides which part is charged. If this run fails, its line is left out and the
    // results above stand.
    if (RunVariant("/proc/self/exe", "parts", assets, &parts))
        std::printf(
            "resident memory as the parts are added to the empty window (one run): window %.1f MiB,"
            " + terrain %.1f, + sound %.1f, + models %.1f, + first drawn frame %.1f; peak %.1f "
            "MiB\n",
            parts["rss_window"] / 1024.0, (parts["rss_terrain"] - parts["rss_window"]) / 1024.0,
            (parts["rss_sound"] - parts["rss_terrain"]) / 1024.0,
            (parts["rss_models"] - parts["rss_sound"]) / 1024.0,
            (parts["rss_drawn"] - parts["rss_models"]) / 1024.0, parts["peak_kib"] / 1024.0);
    return 0;
}
