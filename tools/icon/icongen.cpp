// icongen.cpp: icongen SIZE FILE - draws the program's icon (hills under a pale blue sky, a low
// sun) as a SIZE x SIZE RGBA PNG. The PNG is written with stored (uncompressed) deflate blocks, so
// no library is needed.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/CommandLine.h"

static const char kUsage[] = "usage: icongen SIZE FILE\n"
                             "  draws the program's icon (hills under a pale blue sky, a low sun) "
                             "as a SIZE x SIZE RGBA PNG,\n"
                             "  SIZE 16 ... 1024\n";

struct Rgba
{
    double r, g, b, a;
};

static const uint32_t largestStoredBlock = 65535;

// The CRC-32 of PNG chunks (ISO 3309), continued from crc.
static uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size)
{
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The Adler-32 checksum that ends a zlib stream.
static uint32_t Adler32(const std::vector<uint8_t>& data)
{
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data)
    {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

static void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Appends one chunk: length, type, data and the CRC of type and data.
static void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(0, out.data() + start, out.size() - start));
}

// A zlib stream of raw in stored deflate blocks.
static std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw)
{
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t offset = 0;
    do
    {
        uint32_t length =
            static_cast<uint32_t>(std::min<size_t>(raw.size() - offset, largestStoredBlock));
        bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(length & 0xFF);
        out.push_back(length >> 8);
        out.push_back(~length & 0xFF);
        out.push_back((~length >> 8) & 0xFF);
        out.insert(out.end(), raw.begin() + offset, raw.begin() + offset + length);
        offset += length;
    } while (offset < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

// The PNG file of size x size RGBA pixels, rows from the top, no filtering.
static std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& pixels, uint32_t size)
{
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < size; ++y)
    {
        raw.push_back(0);
        raw.insert(raw.end(), pixels.begin() + y * size * 4, pixels.begin() + (y + 1) * size * 4);
    }
    std::vector<uint8_t> header;
    PutBigEndian(header, size);
    PutBigEndian(header, size);
    header.insert(header.end(),
                  {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter choice, no interlace
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", StoredZlib(raw));
    PutChunk(file, "IEND", {});
    return file;
}

static Rgba Mix(Rgba from, Rgba to, double t)
{
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

// Height of a ridge at u in [0, 1], as a fraction of the icon's height from the top: a few octaves
// of waves.
static double Ridge(double u, double base, double phase)
{
    double height = base;
    double amplitude = 0.09, frequency = 5.0;
    for (int octave = 0; octave < 4; ++octave)
    {
        height += amplitude * std::sin(frequency * u + phase * (octave + 1));
        amplitude *= 0.45;
        frequency *= 2.3;
    }
    return height;
}

// The colour at (u, v), both in [0, 1] from the top left: sky, sun, a far foggy ridge, a near green
// one.
static Rgba IconColour(double u, double v)
{
    const Rgba fog = {0.75, 0.85, 1.0, 1.0}, skyTop = {0.35, 0.55, 0.9, 1.0};
    const Rgba farHill = {0.45, 0.6, 0.55, 1.0}, nearHill = {0.25, 0.5, 0.2, 1.0},
               soil = {0.45, 0.35, 0.2, 1.0};
    Rgba colour = Mix(skyTop, fog, v);
    double sun = std::hypot(u - 0.7, v - 0.3);
    if (sun < 0.12)
        colour = Mix({1.0, 0.95, 0.7, 1.0}, colour, sun / 0.12 * sun / 0.12);
    double far = Ridge(u, 0.5, 1.3);
    if (v > far)
        colour = Mix(farHill, fog, 0.45);
    double near = Ridge(u, 0.68, 4.1);
    if (v > near)
        colour = Mix(nearHill, soil, std::min(1.0, (v - near) * 2.5));
    return colour;
}

// Alpha of the icon's rounded square: 1 inside, 0 outside, a soft edge one pixel wide.
static double Coverage(double x, double y, double size)
{
    double radius = size * 0.18;
    double dx = std::max(0.0, std::fabs(x - size / 2) - (size / 2 - radius));
    double dy = std::max(0.0, std::fabs(y - size / 2) - (size / 2 - radius));
    return std::clamp(radius - std::hypot(dx, dy) + 0.5, 0.0, 1.0);
}

static std::vector<uint8_t> DrawIcon(uint32_t size)
{
    std::vector<uint8_t> pixels;
    pixels.reserve(size * size * 4);
    for (uint32_t y = 0; y < size; ++y)
        for (uint32_t x = 0; x < size; ++x)
        {
            double cx = x + 0.5, cy = y + 0.5;
            Rgba colour = IconColour(cx / size, cy / size);
            colour.a *= Coverage(cx, cy, size);
            for (double channel : {colour.r, colour.g, colour.b, colour.a})
                pixels.push_back(
                    static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255)));
        }
    return pixels;
}

int main(int argc, char** argv)
{
    int status = CheckToolArguments(argc, argv, "icongen", kUsage, 2, 2);
    if (status != kToolGoesOn)
        return status;
    char* end = nullptr;
    long size = std::strtol(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0' || size < 16 || size > 1024)
        return RefuseArguments("icongen", kUsage, "the size %s is not a number 16 ... 1024",
                               argv[1]);
    std::vector<uint8_t> png =
        EncodePng(DrawIcon(static_cast<uint32_t>(size)), static_cast<uint32_t>(size));
    FILE* file = std::fopen(argv[2], "wb");
    if (!file)
        return ReportSystemError("icongen", "write", argv[2], errno);
    errno = 0;
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    int error = errno;
    if (std::fclose(file) != 0 && ok)
    {
        ok = false;
        error = errno;
    }
    return ok ? 0 : ReportSystemError("icongen", "write", argv[2], error);
}
