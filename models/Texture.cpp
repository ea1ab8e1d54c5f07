// Texture.cpp: the image record, its BMP, PCX and TGA readers and the skin upload.
#include "models/Texture.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/cstdio.h"
#include "platform/gl.h"

// No side of an image may exceed this; it keeps every byte count far below what 64 bits hold.
static const int kMaxSide = 8192;
// The largest file any accepted image needs: a 32-bit TGA of the largest size, with room for headers.
static const size_t kMaxFileBytes = size_t(kMaxSide) * kMaxSide * 4 + 65536;

static const size_t kBmpHeaders = 14 + 40;  // BITMAPFILEHEADER and BITMAPINFOHEADER
static const size_t kPcxHeader = 128;
static const size_t kPcxPaletteBlock = 1 + 768;  // the marker byte 12, then 256 RGB entries
static const size_t kTgaHeader = 18;

// TGA image types: the low three bits give the kind of pixel, bit 3 marks run-length packets.
static const int kTgaColourMapped = 1;
static const int kTgaTrueColour = 2;
static const int kTgaGrey = 3;
static const int kTgaRunLength = 8;

// Prints one line on standard error naming an image file and why it was refused; a null name (bytes
// decoded without a file, as the tests and fuzzers do) keeps quiet.
static void ReportImage(const char* fileName, const char* format, ...) __attribute__((format(printf, 2, 3)));

static void ReportImage(const char* fileName, const char* format, ...)
{
    if (!fileName)
        return;
    char reason[256];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(reason, sizeof reason, format, arguments);
    va_end(arguments);
    // One call, so that the line reaches the stream whole.
    fprintf(stderr, "texture: %s: %s\n", fileName, reason);
}

static unsigned ReadU16(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

static uint32_t ReadU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Reads the whole file into a malloc'd block; null when it cannot be opened or read, is empty or is
// larger than any image the readers accept. A file that is not there is no news and stays unreported.
static unsigned char* ReadWholeFile(const char* fileName, size_t* size)
{
    if (!fileName)
        return nullptr;
    FILE* file = fopen(fileName, "rb");
    if (!file)
    {
        if (errno != ENOENT)
            ReportImage(fileName, "cannot be opened: %s", strerror(errno));
        return nullptr;
    }
    unsigned char* data = nullptr;
    long length = -1;
    if (fseek(file, 0, SEEK_END) == 0)
        length = ftell(file);
    if (length == 0)
        ReportImage(fileName, "is empty");
    else if (length > 0 && static_cast<unsigned long>(length) > kMaxFileBytes)
        ReportImage(fileName, "is %ld bytes, more than any image of up to %dx%d pixels needs", length, kMaxSide,
                    kMaxSide);
    else if (length > 0 && fseek(file, 0, SEEK_SET) == 0)
    {
        data = static_cast<unsigned char*>(malloc(size_t(length)));
        if (!data)
            ReportImage(fileName, "cannot allocate %ld bytes to read it", length);
        else if (fread(data, 1, size_t(length), file) != size_t(length))
        {
            ReportImage(fileName, "cannot be read");
            free(data);
            data = nullptr;
        }
    }
    else
        ReportImage(fileName, "cannot be read");
    fclose(file);
    if (data)
        *size = size_t(length);
    return data;
}

// A malloc'd block of count bytes; null, with the file's line printed, when there is no memory for it.
static unsigned char* AllocateImage(size_t count, const char* fileName)
{
    unsigned char* block = static_cast<unsigned char*>(malloc(count));
    if (!block)
        ReportImage(fileName, "cannot allocate %zu bytes for its pixels", count);
    return block;
}

// Exchanges the first and third byte of each of count pixels of pixelBytes (at least 3) bytes.
static void SwapRedBlue(unsigned char* p, size_t count, size_t pixelBytes)
{
    for (size_t i = 0; i < count; ++i, p += pixelBytes)
    {
        unsigned char first = p[0];
        p[0] = p[2];
        p[2] = first;
    }
}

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

// The largest power of two not above side, found by counting the halvings that bring it to 0; 0 for 0.
static int PowerOfTwoAtOrBelow(int side)
{
    int halvings = 0;
    for (int rest = side; rest > 0; rest /= 2)
        ++halvings;
    return static_cast<int>(pow(2.0, halvings - 1));
}

// Compares without regard to letter case.
static bool SameTextAnyCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (tolower(static_cast<unsigned char>(*a)) != tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

CTexture::CTexture()
    : potWidth(0), potHeight(0), palette(nullptr), sourceFormat(0), tgaImageType(0), width(0), height(0),
      bitsPerPixel(0), textureObject(0), pixels(nullptr)
{
}

CTexture::~CTexture()
{
    // A texture object that went with its context, or none at all (0), makes this a no-op.
    glDeleteTextures(1, &textureObject);
    free(pixels);
    free(palette);
    pixels = nullptr;
    palette = nullptr;
}

void CTexture::Load(const char* fileName)
{
    if (!fileName)
        return;
    // The first dot of the whole name counts, so a dot in a folder name hides the real extension.
    const char* dot = strchr(fileName, '.');
    if (!dot)
        return;
    const char* extension = dot + 1;
    if (SameTextAnyCase(extension, "bmp"))
        LoadBmp(fileName);
    else if (SameTextAnyCase(extension, "pcx"))
        LoadPcx(fileName);
    else if (SameTextAnyCase(extension, "tga"))
        LoadTga(fileName);
}

void CTexture::LoadBmp(const char* fileName)
{
    int fileWidth = 0;
    int fileHeight = 0;
    size_t byteCount = 0;
    unsigned char* block = ReadBmpFile(fileName, &fileWidth, &fileHeight, &byteCount);
    if (!block)
        return;
    TakeImage(block, nullptr, fileWidth, fileHeight, 0, 0, kSourceBmp);
}

void CTexture::TakeImage(unsigned char* newPixels, unsigned char* newPalette, int fileWidth, int fileHeight,
                         int dataWidth, int dataHeight, int format)
{
    free(pixels);
    free(palette);
    pixels = newPixels;
    palette = newPalette;
    width = fileWidth;
    height = fileHeight;
    potWidth = dataWidth;
    potHeight = dataHeight;
    sourceFormat = format;
}

// Reads a PCX file of either kind as RGBA, top row first: a malloc'd block, with the malloc'd palette of a
// one-plane file (null for three planes); null when the file cannot be read or is refused.
static unsigned char* ReadPcxRgba(const char* fileName, int* width, int* height, unsigned char** palette)
{
    size_t size = 0;
    unsigned char* data = ReadWholeFile(fileName, &size);
    if (!data)
        return nullptr;
    static const size_t kPlanesAt = 65;
    if (size > kPlanesAt && data[kPlanesAt] == 3)
    {
        unsigned char* rgba = CTexture::DecodePcxPlanes(data, size, width, height, fileName);
        free(data);
        *palette = nullptr;
        return rgba;
    }
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    unsigned char* indices = CTexture::DecodePcx(data, size, &xMin, &yMin, &xMax, &yMax, palette, fileName);
    free(data);
    if (!indices)
        return nullptr;
    *width = xMax - xMin + 1;
    *height = yMax - yMin + 1;
    unsigned char* rgba = CTexture::ExpandPalette(indices, *width, *height, *palette);
    free(indices);
    if (!rgba)
    {
        ReportImage(fileName, "cannot allocate the RGBA copy of its %d x %d pixels", *width, *height);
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
    bool ok = scaled && gluScaleImage(GL_RGBA, fileWidth, fileHeight, GL_UNSIGNED_BYTE, rgba, dataWidth,
                                      dataHeight, GL_UNSIGNED_BYTE, scaled) == 0;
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

void CTexture::LoadTga(const char* fileName)
{
    unsigned char imageType = 0;
    int fileWidth = 0;
    int fileHeight = 0;
    int depth = 0;
    unsigned char* block = ReadTgaFile(fileName, &imageType, &fileWidth, &fileHeight, &depth);
    if (!block)
        return;
    TakeImage(block, nullptr, fileWidth, fileHeight, 0, 0, kSourceTga);
    tgaImageType = imageType;
    bitsPerPixel = depth;
}

unsigned char* CTexture::ReadBmpFile(const char* fileName, int* width, int* height, size_t* byteCount)
{
    size_t size = 0;
    unsigned char* data = ReadWholeFile(fileName, &size);
    unsigned char* block = data ? DecodeBmp(data, size, width, height, byteCount, fileName) : nullptr;
    free(data);
    return block;
}

unsigned char* CTexture::ReadPcxFile(const char* fileName, int* xMin, int* yMin, int* xMax, int* yMax,
                                     unsigned char** palette)
{
    size_t size = 0;
    unsigned char* data = ReadWholeFile(fileName, &size);
    unsigned char* block = data ? DecodePcx(data, size, xMin, yMin, xMax, yMax, palette, fileName) : nullptr;
    free(data);
    return block;
}

unsigned char* CTexture::ReadTgaFile(const char* fileName, unsigned char* imageType, int* width, int* height,
                                     int* bitsPerPixel)
{
    size_t size = 0;
    unsigned char* data = ReadWholeFile(fileName, &size);
    unsigned char* block =
        data ? DecodeTga(data, size, imageType, width, height, bitsPerPixel, fileName) : nullptr;
    free(data);
    return block;
}

unsigned char* CTexture::DecodeBmp(const unsigned char* data, size_t size, int* width, int* height,
                                   size_t* byteCount, const char* fileName)
{
    if (!data || size < kBmpHeaders)
    {
        ReportImage(fileName, "BMP cut short in its headers (%zu bytes)", size);
        return nullptr;
    }
    if (ReadU16(data) != 0x4D42)
    {
        ReportImage(fileName, "not a BMP file: it does not start with BM");
        return nullptr;
    }
    const unsigned char* info = data + 14;
    uint32_t offBits = ReadU32(data + 10);
    int32_t fileWidth = static_cast<int32_t>(ReadU32(info + 4));
    int32_t fileHeight = static_cast<int32_t>(ReadU32(info + 8));
    unsigned bitCount = ReadU16(info + 14);
    uint32_t compression = ReadU32(info + 16);
    uint32_t sizeImage = ReadU32(info + 20);
    // A negative height means top-down rows, which the bottom-row-first texture layout cannot take.
    if (fileWidth < 1 || fileHeight < 1 || fileWidth > kMaxSide || fileHeight > kMaxSide)
    {
        ReportImage(fileName, "BMP of %d x %d pixels is not supported (each side 1 to %d, rows bottom up)",
                    int(fileWidth), int(fileHeight), kMaxSide);
        return nullptr;
    }
    if (bitCount != 24 || compression != 0)
    {
        ReportImage(fileName, "%u-bit BMP with compression %u is not supported (24-bit uncompressed only)",
                    bitCount, unsigned(compression));
        return nullptr;
    }
    uint64_t rowBytes = (uint64_t(fileWidth) * 3 + 3) & ~uint64_t(3);
    uint64_t needed = rowBytes * uint64_t(fileHeight);
    // Writers may leave biSizeImage 0 for uncompressed files; the rows' own size stands in then.
    uint64_t count = sizeImage == 0 ? needed : sizeImage;
    // Pixels that start inside the headers would be the headers' own bytes read as colours.
    if (count < needed || offBits < kBmpHeaders || offBits > size || count > size - offBits)
    {
        ReportImage(fileName, "BMP pixel data cut short or misplaced: %llu bytes at offset %u, rows need %llu, "
                    "file has %zu", (unsigned long long)count, unsigned(offBits), (unsigned long long)needed, size);
        return nullptr;
    }
    unsigned char* block = AllocateImage(size_t(count), fileName);
    if (!block)
        return nullptr;
    memcpy(block, data + offBits, size_t(count));
    // Row by row, so that the padding at a row's end never shifts the next row's colours.
    for (int32_t row = 0; row < fileHeight; ++row)
        SwapRedBlue(block + size_t(rowBytes) * size_t(row), size_t(fileWidth), 3);
    *width = fileWidth;
    *height = fileHeight;
    *byteCount = size_t(count);
    return block;
}

// What a PCX header says about the pixel data: the window, the planes and the stored length of a line.
struct SPcxLayout
{
    unsigned left, top, right, bottom;
    size_t width, height;
    int planes;
    size_t lineBytes;  // one plane's line, the padding to an even length included
};

// Reads and checks a PCX header: version 5, a window of 1 to kMaxSide pixels a side, 8 bits a pixel in
// one or three planes. False, with the file's line printed, for anything else.
static bool ReadPcxLayout(const unsigned char* data, size_t size, SPcxLayout* layout, const char* fileName)
{
    if (!data || size < kPcxHeader)
    {
        ReportImage(fileName, "PCX cut short in its header (%zu bytes)", size);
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
        ReportImage(fileName, "PCX window %u,%u to %u,%u is not 1 to %d pixels a side", l.left, l.top, l.right,
                    l.bottom, kMaxSide);
        return false;
    }
    l.width = l.right - l.left + 1;
    l.height = l.bottom - l.top + 1;
    int bits = data[3];
    // Headers that leave the plane count 0 come from writers of the one-plane kind.
    l.planes = data[65] == 0 ? 1 : data[65];
    if (bits != 8 || (l.planes != 1 && l.planes != 3))
    {
        ReportImage(fileName, "%d-bit PCX with %d plane%s is not supported", bits * l.planes, l.planes,
                    l.planes == 1 ? "" : "s");
        return false;
    }
    // A line shorter than the window cannot be; such headers come from writers that never set it, whose
    // lines are exactly the window's width.
    l.lineBytes = ReadU16(data + 66);
    if (l.lineBytes < l.width)
        l.lineBytes = l.width;
    *layout = l;
    return true;
}

// Expands the run-length data in [runs, runsEnd) into lines x lineBytes bytes, padding and all: a malloc'd
// block, or null with the file's line printed when the data cannot hold them or ends before them.
static unsigned char* DecodePcxLines(const unsigned char* runs, const unsigned char* runsEnd, size_t lines,
                                     size_t lineBytes, const char* fileName)
{
    size_t runBytes = size_t(runsEnd - runs);
    size_t count = lines * lineBytes;
    // Two bytes make at most 63 pixels: data too short for the image is turned away before allocating.
    if (count > runBytes / 2 * 63 + runBytes % 2)
    {
        ReportImage(fileName, "PCX pixel data cut short: %zu bytes of runs cannot make %zu pixels", runBytes,
                    count);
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

unsigned char* CTexture::DecodePcx(const unsigned char* data, size_t size, int* xMin, int* yMin, int* xMax,
                                   int* yMax, unsigned char** palette, const char* fileName)
{
    SPcxLayout layout;
    if (!ReadPcxLayout(data, size, &layout, fileName))
        return nullptr;
    if (layout.planes != 1)
    {
        ReportImage(fileName, "PCX of %d planes holds colours, not palette indices", layout.planes);
        return nullptr;
    }
    if (size < kPcxHeader + kPcxPaletteBlock || data[size - kPcxPaletteBlock] != 12)
    {
        ReportImage(fileName, "PCX has no 256-colour palette at its end");
        return nullptr;
    }
    const unsigned char* marker = data + size - kPcxPaletteBlock;
    unsigned char* indices = DecodePcxLines(data + kPcxHeader, marker, layout.height, layout.lineBytes, fileName);
    unsigned char* colours = indices ? AllocateImage(768, fileName) : nullptr;
    if (!colours)
    {
        free(indices);
        return nullptr;
    }
    // Each line keeps its first width bytes; moving them forward over the padding needs no second block.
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

unsigned char* CTexture::DecodePcxPlanes(const unsigned char* data, size_t size, int* width, int* height,
                                         const char* fileName)
{
    SPcxLayout layout;
    if (!ReadPcxLayout(data, size, &layout, fileName))
        return nullptr;
    if (layout.planes != 3)
    {
        ReportImage(fileName, "PCX of %d plane holds palette indices, not colours", layout.planes);
        return nullptr;
    }
    // No palette follows true colour; whatever follows the runs is left unread.
    const size_t lineBytes = layout.lineBytes;
    unsigned char* lines = DecodePcxLines(data + kPcxHeader, data + size, layout.height * 3, lineBytes, fileName);
    unsigned char* rgba = lines ? AllocateImage(layout.width * layout.height * 4, fileName) : nullptr;
    if (!rgba)
    {
        free(lines);
        return nullptr;
    }
    unsigned char* out = rgba;
    for (size_t row = 0; row < layout.height; ++row)
    {
        const unsigned char* red = lines + row * 3 * lineBytes;
        for (size_t x = 0; x < layout.width; ++x, out += 4)
        {
            out[0] = red[x];
            out[1] = red[lineBytes + x];
            out[2] = red[2 * lineBytes + x];
            out[3] = 255;
        }
    }
    free(lines);
    *width = int(layout.width);
    *height = int(layout.height);
    return rgba;
}

// What a TGA header says about the pixel data.
struct STgaLayout
{
    int type;        // as stored, run-length bit included
    int kind;        // kTgaColourMapped, kTgaTrueColour or kTgaGrey
    int width, height;
    int depth;       // bits of each stored pixel (an index for colour-mapped files)
    int outDepth;    // bits of each decoded pixel (a map entry for colour-mapped files)
    size_t mapAt;    // offset of the colour map
    size_t mapFirst; // the index of the map's first entry
    size_t mapLength;
    size_t pixelsAt; // offset of the pixel data, past the image ID and any colour map
};

// Checks that the TGA's kind of pixel maps onto the record's true-colour or grey layouts; false, with the
// file's line printed, when it does not.
static bool CheckTgaPixels(const unsigned char* data, STgaLayout* l, const char* fileName)
{
    int mapType = data[1];
    int mapBits = data[7];
    if (l->kind == kTgaTrueColour && (l->depth == 24 || l->depth == 32))
        l->outDepth = l->depth;
    else if (l->kind == kTgaGrey && l->depth == 8)
        l->outDepth = 8;
    else if (l->kind == kTgaColourMapped && mapType == 1 && l->depth == 8 && (mapBits == 24 || mapBits == 32))
        l->outDepth = mapBits;
    else
    {
        static const char* const kinds[] = {"", "colour-mapped", "true-colour", "grey"};
        if (l->kind == kTgaColourMapped && mapType == 1 && l->depth == 8)
            ReportImage(fileName, "TGA colour map of %d-bit entries is not supported (24 or 32 bits)", mapBits);
        else if (l->kind == kTgaColourMapped && mapType != 1)
            ReportImage(fileName, "colour-mapped TGA without a colour map");
        else
            ReportImage(fileName, "%d-bit %s TGA is not supported", l->depth, kinds[l->kind]);
        return false;
    }
    return true;
}

// Reads and checks a TGA header and finds the pixel data past the image ID and the colour map. False, with
// the file's line printed, for a type, depth or size the record cannot hold.
static bool ReadTgaLayout(const unsigned char* data, size_t size, STgaLayout* layout, const char* fileName)
{
    if (!data || size < kTgaHeader)
    {
        ReportImage(fileName, "TGA cut short in its header (%zu bytes)", size);
        return false;
    }
    STgaLayout l;
    l.type = data[2];
    l.kind = l.type & ~kTgaRunLength;
    if (l.kind < kTgaColourMapped || l.kind > kTgaGrey)
    {
        ReportImage(fileName, "TGA image type %d is not supported", l.type);
        return false;
    }
    l.width = static_cast<int16_t>(ReadU16(data + 12));
    l.height = static_cast<int16_t>(ReadU16(data + 14));
    l.depth = data[16];
    if (!CheckTgaPixels(data, &l, fileName))
        return false;
    if (l.width < 1 || l.height < 1 || l.width > kMaxSide || l.height > kMaxSide)
    {
        ReportImage(fileName, "TGA of %d x %d pixels is not supported (each side 1 to %d)", l.width, l.height,
                    kMaxSide);
        return false;
    }
    // A colour map stands before the pixels whenever the map type says so, whether the pixels use it or not.
    bool hasMap = data[1] == 1;
    l.mapFirst = hasMap ? ReadU16(data + 3) : 0;
    l.mapLength = hasMap ? ReadU16(data + 5) : 0;
    size_t mapBytes = l.mapLength * ((size_t(data[7]) + 7) / 8);
    l.mapAt = kTgaHeader + data[0];
    l.pixelsAt = l.mapAt + mapBytes;
    if (l.pixelsAt > size)
    {
        ReportImage(fileName, "TGA image ID and colour map run past the end of the file");
        return false;
    }
    *layout = l;
    return true;
}

// Expands run-length packets of pixelBytes-byte pixels from [src, srcEnd) into [dst, dstEnd); false when
// the data ends first. A packet header's top bit marks one pixel repeated, else raw pixels follow; either
// way (header & 127) + 1 pixels, a packet longer than the room left being cut at the end of the image.
static bool DecodeTgaRuns(const unsigned char* src, const unsigned char* srcEnd, unsigned char* dst,
                          unsigned char* dstEnd, size_t pixelBytes)
{
    while (dst < dstEnd)
    {
        if (src >= srcEnd)
            return false;
        unsigned char header = *src++;
        size_t pixels = size_t(header & 127) + 1;
        size_t room = size_t(dstEnd - dst) / pixelBytes;
        if (pixels > room)
            pixels = room;
        size_t available = size_t(srcEnd - src);
        if (header & 128)
        {
            if (available < pixelBytes)
                return false;
            for (size_t i = 0; i < pixels; ++i)
                memcpy(dst + i * pixelBytes, src, pixelBytes);
            src += pixelBytes;
        }
        else
        {
            if (available / pixelBytes < pixels)
                return false;
            memcpy(dst, src, pixels * pixelBytes);
            src += pixels * pixelBytes;
        }
        dst += pixels * pixelBytes;
    }
    return true;
}

// The stored pixels of a TGA, plain or run-length, as one malloc'd block of width x height x depth / 8
// bytes; null, with the file's line printed, when the data is cut short.
static unsigned char* ReadTgaPixels(const unsigned char* data, size_t size, const STgaLayout& l,
                                    const char* fileName)
{
    size_t pixelBytes = size_t(l.depth / 8);
    size_t pixels = size_t(l.width) * size_t(l.height);
    size_t count = pixels * pixelBytes;
    const unsigned char* src = data + l.pixelsAt;
    size_t available = size - l.pixelsAt;
    bool runLength = (l.type & kTgaRunLength) != 0;
    // A packet of one pixel makes at most 128: data too short for the image is turned away before allocating.
    if ((runLength && available / (1 + pixelBytes) < (pixels + 127) / 128) || (!runLength && available < count))
    {
        ReportImage(fileName, "TGA pixel data cut short: %zu bytes cannot hold %d x %d pixels", available,
                    l.width, l.height);
        return nullptr;
    }
    unsigned char* block = AllocateImage(count, fileName);
    if (!block)
        return nullptr;
    if (!runLength)
        memcpy(block, src, count);
    else if (!DecodeTgaRuns(src, src + available, block, block + count, pixelBytes))
    {
        ReportImage(fileName, "TGA pixel data cut short: the packets end before the image does");
        free(block);
        return nullptr;
    }
    return block;
}

// Looks every 8-bit index up in the TGA's colour map: a malloc'd block of map entries, or null, with the
// file's line printed, when an index falls outside the map.
static unsigned char* ExpandTgaColourMap(const unsigned char* indices, const unsigned char* data,
                                         const STgaLayout& l, const char* fileName)
{
    size_t entryBytes = size_t(l.outDepth / 8);
    size_t pixels = size_t(l.width) * size_t(l.height);
    const unsigned char* map = data + l.mapAt;
    for (size_t i = 0; i < pixels; ++i)
        if (indices[i] < l.mapFirst || indices[i] - l.mapFirst >= l.mapLength)
        {
            ReportImage(fileName, "TGA colour index %d is outside the colour map (%zu entries from %zu)",
                        indices[i], l.mapLength, l.mapFirst);
            return nullptr;
        }
    unsigned char* block = AllocateImage(pixels * entryBytes, fileName);
    for (size_t i = 0; block && i < pixels; ++i)
        memcpy(block + i * entryBytes, map + (indices[i] - l.mapFirst) * entryBytes, entryBytes);
    return block;
}

unsigned char* CTexture::DecodeTga(const unsigned char* data, size_t size, unsigned char* imageType,
                                   int* width, int* height, int* bitsPerPixel, const char* fileName)
{
    STgaLayout layout;
    if (!ReadTgaLayout(data, size, &layout, fileName))
        return nullptr;
    unsigned char* block = ReadTgaPixels(data, size, layout, fileName);
    if (block && layout.kind == kTgaColourMapped)
    {
        unsigned char* colours = ExpandTgaColourMap(block, data, layout, fileName);
        free(block);
        block = colours;
    }
    if (!block)
        return nullptr;
    size_t pixelBytes = size_t(layout.outDepth / 8);
    if (pixelBytes >= 3)
        SwapRedBlue(block, size_t(layout.width) * size_t(layout.height), pixelBytes);
    *imageType = static_cast<unsigned char>(layout.kind == kTgaGrey ? kTgaGrey : kTgaTrueColour);
    *width = layout.width;
    *height = layout.height;
    *bitsPerPixel = layout.outDepth;
    return block;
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

void CTexture::UploadSkin(CTexture* skin)
{
    if (!skin)
        return;
    glGenTextures(1, &skin->textureObject);
    glBindTexture(GL_TEXTURE_2D, skin->textureObject);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    int format = skin->UploadFormat();
    if (format == 0)
        return;
    // TGA rows are packed; reading them with the default alignment of 4 would run past the block.
    GLint savedAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, skin->RowAlignment());
    gluBuild2DMipmaps(GL_TEXTURE_2D, format, skin->DataWidth(), skin->DataHeight(), format, GL_UNSIGNED_BYTE,
                      skin->pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
}

int CTexture::UploadFormat() const
{
    if (!pixels)
        return 0;
    switch (sourceFormat)
    {
    case kSourcePcx:
        return GL_RGBA;
    case kSourceBmp:
        return GL_RGB;
    case kSourceTga:
        if (bitsPerPixel == 32)
            return GL_RGBA;
        if (bitsPerPixel == 24)
            return GL_RGB;
        if (bitsPerPixel == 8)
            return GL_LUMINANCE;
        return 0;
    default:
        return 0;
    }
}

int CTexture::DataWidth() const { return sourceFormat == kSourcePcx ? potWidth : width; }

int CTexture::DataHeight() const { return sourceFormat == kSourcePcx ? potHeight : height; }

int CTexture::RowAlignment() const { return sourceFormat == kSourceTga ? 1 : 4; }
