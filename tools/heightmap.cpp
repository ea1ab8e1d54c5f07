// heightmap.cpp: writes the demo's 256 x 256 ground as a 16-bit PGM image or as raw 32-bit floats.
#include <cerrno>
#include <cstdio> // a host path from the command line, not one of the system's Windows paths
#include <cstring>
#include <vector>

#include "terrain/Random.h"
#include "terrain/Terrain.h"
#include "tools/CommandLine.h"

static const int kSize = 256;
static const float kRoughness = 0.4f;
static const char kUsage[] =
    "usage: heightmap FILE.pgm | FILE.f32\n"
    "  writes the demo's 256 x 256 ground (samples 0 ... 1, rows along z) as a 16-bit binary PGM\n"
    "  or as raw little-endian 32-bit floats; exit code 1 when the file cannot be written\n";

// True when name ends with suffix (case as given).
static bool EndsWith(const char* name, const char* suffix)
{
    const size_t n = strlen(name);
    const size_t s = strlen(suffix);
    return n > s && strcmp(name + n - s, suffix) == 0;
}

// Binary PGM, maxval 65535: each sample 0 ... 1 scaled and rounded, most significant byte first.
static bool WritePgm(FILE* file, const std::vector<float>& heights)
{
    if (fprintf(file, "P5\n%d %d\n65535\n", kSize, kSize) < 0)
        return false;
    std::vector<unsigned char> bytes;
    bytes.reserve(heights.size() * 2);
    for (float h : heights)
    {
        const unsigned int v = static_cast<unsigned int>(h * 65535.0 + 0.5);
        bytes.push_back(static_cast<unsigned char>(v >> 8));
        bytes.push_back(static_cast<unsigned char>(v & 0xFF));
    }
    return fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// Raw IEEE 754 floats, row after row, least significant byte first whatever the host's order.
static bool WriteFloats(FILE* file, const std::vector<float>& heights)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(heights.size() * 4);
    for (float h : heights)
    {
        unsigned int bits = 0;
        memcpy(&bits, &h, sizeof bits);
        for (int k = 0; k < 4; ++k)
            bytes.push_back(static_cast<unsigned char>(bits >> (8 * k)));
    }
    return fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

int main(int argc, char** argv)
{
    int status = CheckToolArguments(argc, argv, "heightmap", kUsage, 1, 1);
    if (status != kToolGoesOn)
        return status;
    const char* path = argv[1];
    const bool pgm = EndsWith(path, ".pgm");
    if (!pgm && !EndsWith(path, ".f32"))
        return RefuseArguments("heightmap", kUsage, "%s: the name must end in .pgm or .f32", path);

    // The ground of the demo: the first draws of the generator from its start state.
    std::vector<float> heights(kSize * kSize);
    SeedRandom(1);
    CTerrain::GenerateHeightField(heights.data(), kSize, kRoughness);

    FILE* file = fopen(path, "wb");
    if (!file)
        return ReportSystemError("heightmap", "write", path, errno);
    errno = 0;
    bool written = pgm ? WritePgm(file, heights) : WriteFloats(file, heights);
    int error = errno;
    if (fclose(file) != 0 && written)
    {
        written = false;
        error = errno;
    }
    return written ? 0 : ReportSystemError("heightmap", "write", path, error);
}
