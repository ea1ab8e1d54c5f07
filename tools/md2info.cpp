// md2info.cpp: prints the header, counts, frame names and bounding box of MD2 files, or why a file
// is bad.
#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "models/MD2Model.h"
#include "tools/CommandLine.h"

static const char kUsage[] =
    "usage: md2info FILE...\n"
    "  prints each MD2 model's header, counts, frame names and bounding box, or on standard error\n"
    "  why the file is bad or cut; exit code 1 when any file is\n";

static void PrintHeader(const MD2Header& h)
{
    std::printf("  magic 0x%08x  version %d  skin %d x %d  frame size %d\n", unsigned(h.magic),
                h.version, h.skinWidth, h.skinHeight, h.frameBytes);
    std::printf("  skins %d at %d  texture coordinates %d at %d  triangles %d at %d\n", h.skinCount,
                h.skinOffset, h.texCoordCount, h.texCoordOffset, h.triangleCount, h.triangleOffset);
    std::printf("  frames %d at %d  vertices per frame %d  GL commands %d at %d  end %d\n",
                h.frameCount, h.frameOffset, h.vertexCount, h.glCommandCount, h.glCommandOffset,
                h.endOffset);
}

// Prints the bounding box over every decoded keyframe; nothing for a model without vertices.
static void PrintBounds(const MD2File& file)
{
    std::vector<CVector3> vertices(size_t(file.header.frameCount) *
                                   size_t(file.header.vertexCount));
    if (vertices.empty())
    {
        std::printf("  bounds: none (no vertices)\n");
        return;
    }
    CMD2Model::DecodeVertices(file, vertices.data());
    CVector3 low(FLT_MAX, FLT_MAX, FLT_MAX), high(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const CVector3& v : vertices)
    {
        low = CVector3(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
        high = CVector3(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
    }
    std::printf("  bounds: (%g, %g, %g) to (%g, %g, %g)\n", low.x, low.y, low.z, high.x, high.y,
                high.z);
}

// Prints one file's report; false, with the reason on standard error, when it cannot be read, is
// bad, or is cut or damaged where the game does not read (the game still loads such a model).
static bool Describe(const char* fileName)
{
    size_t length = 0;
    std::string reason;
    int error = 0;
    unsigned char* data = CMD2Model::ReadWholeFile(fileName, &length, &reason, &error);
    if (!data)
    {
        // The reader's own words, and the system's reason when opening or reading failed.
        std::fprintf(stderr, "md2info: %s: %s%s%s\n", fileName, reason.c_str(), error ? ": " : "",
                     error ? std::strerror(error) : "");
        return false;
    }
    MD2File file;
    bool good = CMD2Model::ParseFile(data, length, &file, &reason);
    if (!good)
        std::fprintf(stderr, "md2info: %s: bad MD2 file: %s\n", fileName, reason.c_str());
    else if (!(good = CMD2Model::CheckUnreadBlocks(file, &reason)))
        std::fprintf(stderr,
                     "md2info: %s: cut or damaged MD2 file (the game loads it all the same): %s\n",
                     fileName, reason.c_str());
    if (good)
    {
        std::printf("%s: %zu bytes\n", fileName, length);
        PrintHeader(file.header);
        for (int f = 0; f < file.header.frameCount; ++f)
            std::printf("  frame %d: %s\n", f, CMD2Model::FrameName(file, f).c_str());
        PrintBounds(file);
    }
    delete[] data;
    return good;
}

int main(int argc, char** argv)
{
    int status = CheckToolArguments(argc, argv, "md2info", kUsage, 1, -1);
    if (status != kToolGoesOn)
        return status;
    bool allGood = true;
    for (int i = 1; i < argc; ++i)
        allGood = Describe(argv[i]) && allGood;
    return allGood ? 0 : kToolFailed;
}
