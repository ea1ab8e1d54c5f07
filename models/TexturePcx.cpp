// TexturePcx.cpp: the PCX reader: run-length lines of palette indices with a 256-colour palette,
// and the loader that expands and rescales them.
#include "models/Texture.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "models/ImageFile.h"
#include "platform/gl.h"

static const size_t kPcxHeader = 128;
static const size_t kPcxPaletteBlock = 1 + 768; // the marker byte 12, then 256 RGB entries
// What a refusal tells the user to do instead.
static const char* const kPcxFix = "save it with a 256-colour palette";

// Expands run-length data from [src, srcEnd) into [dst, dstEnd); false when the data ends first.
// A count byte has its two top bits set and repeats the next byte (c & 63) times, 0 included; a run
// longer than the room left is cut at the end of the image.
static bool DecodePcxRuns(const unsigned char* src, const unsigned char* srcEnd, unsigned char* dst,
                          unsigned char* dstEnd)
{
    while (dst < dstEnd)
    {
        if (src >= srcEnd)
            return false;
        unsigned char value = *src++;
        size_t run = 1;
        if (value >= 192)
        {
            if (src >= srcEnd)
                return false;
            run = value & 63;
            value = *src++;
        }
        size_t room = size_t(dstEnd - dst);
        if (run > room)
            run = room;
        memset(dst, value, run);
        dst += run;
    }
    return true;
}

// The largest power of two not above side, found by counting the halvings that bring it to 0; 0 for
// 0.
static int PowerOfTwoAtOrBelow(int side)
{
    int halvings = 0;
    for (int rest = side; rest > 0; rest /= 2)
        ++halvings;
    return static_cast<int>(pow(2.0, halvings - 1));
}

// Reads a PCX file as RGBA, top row first: a malloc'd block, with the file's malloc'd palette; null
// when the file cannot be read or is refused.
static unsigned char* ReadPcxRgba(const char* fileName, int* width, int* height,
                                  unsigned char** palette)
{
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    unsigned char* indices = CTexture::ReadPcxFile(fileName, &xMin, &yMin, &xMax, &yMax, palette);
    if (!indices)
        return nullptr;
    *width = xMax - xMin + 1;
    *height = yMax - yMin + 1;
    unsigned char* rgba = CTexture::ExpandPalette(indices, *width, *height, *palette);
    free(indices);
    if (!rgba)
    {
        ReportImage(fileName, "cannot allocate the RGBA copy of its %d x %d pixels", *width,
                    *height);
        free(*palette);
    }
    return rgba;
}

void CTexture::LoadPcx(const char* fileName)
{
    int fileWidth = 0, fileHeight = 0;
    unsigned char* filePalette = nullptr;
    unsigned char* rgba = ReadPcxRgba(fileName, &fileWidth, &fileHeight, &filePalette);
    if (!rgba)
        return;
    int dataWidth = PowerOfTwoAtOrBelow(fileWidth);
    int dataHeight = PowerOfTwoAtOrBelow(fileHeight);
    unsigned char* scaled = AllocateImage(size_t(dataWidth) * size_t(dataHeight) * 4, fileName);
    bool ok = scaled && gluScaleImage(GL_RGBA, fileWidth, fileHeight, GL_UNSIGNED_BYTE, rgba,
                                      dataWidth, dataHeight, GL_UNSIGNED_BYTE, scaled) == 0;
    free(rgba);
    if (!ok)
    {
        if (scaled)
            ReportImage(fileName, "cannot be rescaled to %d x %d pixels", dataWidth, dataHeight);
        free(scaled);
        free(filePalette);
        return;
    }
    TakeImage(scaled, filePalette, fileWidth, fileHeight, dataWidth, dataHeight, kSourcePcx);
}

unsigned char* CTexture::ReadPcxFile(const char* fileName, int* xMin, int* yMin, int* xMax,
                                     int* yMax, unsigned char** palette)
{
    size_t size = 0;
    unsigned char* data = ReadImageFile(fileName, &size);
    unsigned char* block =
        data ? DecodePcx(data, size, xMin, yMin, xMax, yMax, palette, fileName) : nullptr;
    free(data);
    return block;
}

// What a PCX header says about the pixel data: the window and the stored length of a line.
struct SPcxLayout
{
    unsigned left, top, right, bottom;
    size_t width, height;
    size_t lineBytes; // the padding to an even length included
};

// Reads and checks a PCX header: version 5, a window of 1 to kMaxSide pixels a side, one plane of 8
// bits a pixel. False, with the file's line printed, for anything else.
static bool ReadPcxLayout(const unsigned char* data, size_t size, SPcxLayout* layout,
                          const char* fileName)
{
    if (!data || size < kPcxHeader)
    {
        ReportImage(fileName, "PCX cut short in its header (%llu bytes)", (unsigned long long)size);
        return false;
    }
    if (data[0] != 10 || data[1] != 5)
    {
        ReportImage(fileName, "not a version 5 PCX file (bytes %u, %u)", data[0], data[1]);
        return false;
    }
    SPcxLayout l;
    l.left = ReadU16(data + 4);
    l.top = ReadU16(data + 6);
    l.right = ReadU16(data + 8);
    l.bottom = ReadU16(data + 10);
    if (l.right < l.left || l.bottom < l.top || l.right - l.left >= unsigned(kMaxSide) ||
        l.bottom - l.top >= unsigned(kMaxSide))
    {
        ReportImage(fileName, "PCX window %u,%u to %u,%u is not 1 to %d pixels a side", l.left,
                    l.top, l.right, l.bottom, kMaxSide);
        return false;
    }
    l.width = l.right - l.left + 1;
    l.height = l.bottom - l.top + 1;
    int bits = data[3];
    // Headers that leave the plane count 0 come from writers of the one-plane kind.
    int planes = data[65] == 0 ? 1 : data[65];
    if (planes == 3 && bits == 8)
    {
        ReportImage(fileName, "a true-colour PCX (3 planes) is not read; %s", kPcxFix);
        return false;
    }
    if (bits != 8 || planes != 1)
    {
        ReportImage(fileName, "a %d-bit PCX with %d plane%s is not read; %s", bits * planes, planes,
                    planes == 1 ? "" : "s", kPcxFix);
        return false;
    }
    // A line shorter than the window cannot be; such headers come from writers that never set it,
    // whose lines are exactly the window's width.
    l.lineBytes = ReadU16(data + 66);
    if (l.lineBytes < l.width)
        l.lineBytes = l.width;
    *layout = l;
    return true;
}

// Expands the run-length data in [runs, runsEnd) into lines x lineBytes bytes, padding and all: a
// malloc'd block, or null with the file's line printed when the data cannot hold them or ends
// before them.
static unsigned char* DecodePcxLines(const unsigned char* runs, const unsigned char* runsEnd,
                                     size_t lines, size_t lineBytes, const char* fileName)
{
    size_t runBytes = size_t(runsEnd - runs);
    size_t count = lines * lineBytes;
    // Two bytes make at most 63 pixels: data too short for the image is turned away before
    // allocating.
    if (count > runBytes / 2 * 63 + runBytes % 2)
    {
        ReportImage(fileName,
                    "PCX pixel data cut short: %llu bytes of runs cannot make %llu pixels",
                    (unsigned long long)runBytes, (unsigned long long)count);
        return nullptr;
    }
    unsigned char* block = AllocateImage(count, fileName);
    if (block && !DecodePcxRuns(runs, runsEnd, block, block + count))
    {
        ReportImage(fileName, "PCX pixel data cut short: the runs end before the image does");
        free(block);
        block = nullptr;
    }
    return block;
}

unsigned char* CTexture::DecodePcx(const unsigned char* data, size_t size, int* xMin, int* yMin,
                                   int* xMax, int* yMax, unsigned char** palette,
                                   const char* fileName)
{
    SPcxLayout layout;
    if (!ReadPcxLayout(data, size, &layout, fileName))
        return nullptr;
    if (size < kPcxHeader + kPcxPaletteBlock || data[size - kPcxPaletteBlock] != 12)
    {
        ReportImage(fileName, "PCX has no 256-colour palette at its end; %s", kPcxFix);
        return nullptr;
    }
    const unsigned char* marker = data + size - kPcxPaletteBlock;
    unsigned char* indices =
        DecodePcxLines(data + kPcxHeader, marker, layout.height, layout.lineBytes, fileName);
    unsigned char* colours = indices ? AllocateImage(768, fileName) : nullptr;
    if (!colours)
    {
        free(indices);
        return nullptr;
    }
    // Each line keeps its first width bytes; moving them forward over the padding needs no second
    // block.
    for (size_t row = 1; row < layout.height && layout.lineBytes != layout.width; ++row)
        memmove(indices + row * layout.width, indices + row * layout.lineBytes, layout.width);
    memcpy(colours, marker + 1, 768);
    *xMin = int(layout.left);
    *yMin = int(layout.top);
    *xMax = int(layout.right);
    *yMax = int(layout.bottom);
    *palette = colours;
    return indices;
}

unsigned char* CTexture::ExpandPalette(const unsigned char* indices, int width, int height,
                                       const unsigned char* palette)
{
    if (!indices || !palette || width < 1 || height < 1)
        return nullptr;
    size_t count = size_t(width) * size_t(height);
    unsigned char* rgba = static_cast<unsigned char*>(malloc(count * 4));
    if (!rgba)
        return nullptr;
    for (size_t i = 0; i < count; ++i)
    {
        const unsigned char* entry = palette + 3 * size_t(indices[i]);
        rgba[4 * i] = entry[0];
        rgba[4 * i + 1] = entry[1];
        rgba[4 * i + 2] = entry[2];
        rgba[4 * i + 3] = 255;
    }
    return rgba;
}
