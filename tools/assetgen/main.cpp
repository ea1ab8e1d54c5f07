// main.cpp: assetgen OUTDIR - writes the demo's images, models and sound into OUTDIR, laid out as
// the program reads them. The output is the same, byte for byte, on every run.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "tools/assetgen/Ambient.h"
#include "tools/assetgen/Characters.h"
#include "tools/assetgen/Ground.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/Md2File.h"
#include "tools/assetgen/Skins.h"
#include "tools/CommandLine.h"

static const char kUsage[] =
    "usage: assetgen OUTDIR\n"
    "  writes the demo's six files (ground.tga, ambient.wav, and the two characters' tris.md2 and\n"
    "  skins under models/) into OUTDIR, laid out as the program reads them, making the folders\n"
    "  that are missing; the same bytes on every run\n";

// Creates a directory; one that already exists is fine. Returns false, with the reason in errno,
// on any other failure.
static bool MakeDirectory(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
    {
        if (S_ISDIR(info.st_mode))
            return true;
        errno = ENOTDIR;
        return false;
    }
    return mkdir(path.c_str(), 0755) == 0;
}

// Says why file `name` of folder `dir` could not be written; the writers leave the reason in errno.
static bool Report(bool ok, const std::string& dir, const std::string& name)
{
    if (!ok)
        ReportSystemError("assetgen", "write", (dir + "/" + name).c_str(), errno);
    errno = 0;
    return ok;
}

static bool WriteCharacters(const std::string& dir)
{
    const int soldierWidth = 320, soldierHeight = 200, bruteSize = 256;
    bool ok = Report(
        WritePcx(PaintSoldierSkin(soldierWidth, soldierHeight), dir + "/models/sodf8/abarlith.pcx"),
        dir, "models/sodf8/abarlith.pcx");
    ok =
        Report(WriteMd2(BuildSoldier(soldierWidth, soldierHeight), 0.0, soldierWidth, soldierHeight,
                        "models/sodf8/abarlith.pcx", dir + "/models/sodf8/tris.md2"),
               dir, "models/sodf8/tris.md2") &&
        ok;
    ok = Report(WritePcx(PaintBruteSkin(bruteSize, bruteSize), dir + "/models/ogro/ogrobase.pcx"),
                dir, "models/ogro/ogrobase.pcx") &&
         ok;
    ok = Report(WriteMd2(BuildBrute(bruteSize, bruteSize), 1.0, bruteSize, bruteSize,
                         "models/ogro/ogrobase.pcx", dir + "/models/ogro/tris.md2"),
                dir, "models/ogro/tris.md2") &&
         ok;
    return ok;
}

int main(int argc, char** argv)
{
    int status = CheckToolArguments(argc, argv, "assetgen", kUsage, 1, 1);
    if (status != kToolGoesOn)
        return status;
    const std::string dir = argv[1];
    for (const std::string& folder :
         {dir, dir + "/models", dir + "/models/sodf8", dir + "/models/ogro"})
        if (!MakeDirectory(folder))
            return ReportSystemError("assetgen", "create the folder", folder.c_str(), errno);
    errno = 0;
    bool ok = Report(WriteTga(PaintGround(256), dir + "/ground.tga"), dir, "ground.tga");
    ok = Report(WriteAmbient(dir + "/ambient.wav"), dir, "ambient.wav") && ok;
    ok = WriteCharacters(dir) && ok;
    return ok ? 0 : kToolFailed;
}
