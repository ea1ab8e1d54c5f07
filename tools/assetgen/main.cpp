// main.cpp: assetgen OUTDIR - writes the demo's images, models and sound into OUTDIR, laid out as
// the program reads them. The output is the same, byte for byte, on every run.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "tools/assetgen/Ambient.h"
#include "tools/assetgen/Characters.h"
#include "tools/assetgen/Ground.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/Md2File.h"
#include "tools/assetgen/Skins.h"

// Creates a directory; one that already exists is fine. Returns false on any other failure.
static bool MakeDirectory(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    return mkdir(path.c_str(), 0755) == 0;
}

static bool Report(bool ok, const std::string& path)
{
    if (!ok)
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return ok;
}

static bool WriteCharacters(const std::string& dir)
{
    const int soldierWidth = 320, soldierHeight = 200, bruteSize = 256;
    bool ok = Report(
        WritePcx(PaintSoldierSkin(soldierWidth, soldierHeight), dir + "/models/sodf8/abarlith.pcx"),
        "abarlith.pcx");
    ok =
        Report(WriteMd2(BuildSoldier(soldierWidth, soldierHeight), 0.0, soldierWidth, soldierHeight,
                        "models/sodf8/abarlith.pcx", dir + "/models/sodf8/tris.md2"),
               "sodf8/tris.md2") &&
        ok;
    ok = Report(WritePcx(PaintBruteSkin(bruteSize, bruteSize), dir + "/models/ogro/ogrobase.pcx"),
                "ogrobase.pcx") &&
         ok;
    ok = Report(WriteMd2(BuildBrute(bruteSize, bruteSize), 1.0, bruteSize, bruteSize,
                         "models/ogro/ogrobase.pcx", dir + "/models/ogro/tris.md2"),
                "ogro/tris.md2") &&
         ok;
    return ok;
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: assetgen OUTDIR\n");
        return 2;
    }
    std::string dir = argv[1];
    if (!MakeDirectory(dir) || !MakeDirectory(dir + "/models") ||
        !MakeDirectory(dir + "/models/sodf8") || !MakeDirectory(dir + "/models/ogro"))
    {
        std::fprintf(stderr, "assetgen: cannot create the folders under %s\n", dir.c_str());
        return 1;
    }
    bool ok = Report(WriteTga(PaintGround(256), dir + "/ground.tga"), "ground.tga");
    ok = Report(WriteAmbient(dir + "/ambient.wav"), "ambient.wav") && ok;
    ok = WriteCharacters(dir) && ok;
    return ok ? 0 : 1;
}
