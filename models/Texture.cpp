// Texture.cpp: the image record, its BMP, PCX and TGA readers and the skin upload.
#include "models/Texture.h"

#include <cctype>
#include <cmath>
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

static unsigned ReadU16(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

static uint32_t ReadU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Reads the whole file into a malloc'd block; null when it cannot be opened or read, is empty or is
// larger than any image the readers accept.
static unsigned char* ReadWholeFile(const char* fileName, size_t* size)
{
    if (!fileName)
        return nullptr;
    FILE* file = fopen(fileName, "rb");
    if (!file)
        return nullptr;
    unsigned char* data = nullptr;
    long length = -1;
    if (fseek(file, 0, SEEK_END) == 0)
        length = ftell(file);
    if (length > 0 && static_cast<unsigned long>(length) <= kMaxFileBytes && fseek(file, 0, SEEK_SET) == 0)
    {
        data = static_cast<unsigned char*>(malloc(size_t(length)));
        if (data && fread(data, 1, size_t(length), file) != size_t(length))
        {
            free(data);
            data = nullptr;
        }
    }
    fclose(file);
    if (data)
        *size = size_t(length);
    return data;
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
    TakeImage(block, nullptr, fileWidth, fileHeight, 0, 0, 1);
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

void CTexture::LoadPcx(const char* fileName)
{
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    unsigned char* filePalette = nullptr;
    unsigned char* indices = ReadPcxFile(fileName, &xMin, &yMin, &xMax, &yMax, &filePalette);
    if (!indices)
        return;
    int fileWidth = xMax - xMin + 1;
    int fileHeight = yMax - yMin + 1;
    unsigned char* rgba = ExpandPalette(indices, fileWidth, fileHeight, filePalette);
    free(indices);
    int dataWidth = PowerOfTwoAtOrBelow(fileWidth);
    int dataHeight = PowerOfTwoAtOrBelow(fileHeight);
    unsigned char* scaled =
        rgba ? static_cast<unsigned char*>(malloc(size_t(dataWidth) * size_t(dataHeight) * 4)) : nullptr;
    bool ok = scaled && gluScaleImage(GL_RGBA, fileWidth, fileHeight, GL_UNSIGNED_BYTE, rgba, dataWidth,
                                      dataHeight, GL_UNSIGNED_BYTE, scaled) == 0;
    free(rgba);
    if (!ok)
    {
        free(scaled);
        free(filePalette);
        return;
    }
    TakeImage(scaled, filePalette, fileWidth, fileHeight, dataWidth, dataHeight, 0);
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
    TakeImage(block, nullptr, fileWidth, fileHeight, 0, 0, 2);
    tgaImageType = imageType;
    bitsPerPixel = depth;
}

unsigned char* CTexture::ReadBmpFile(const char* fileName, int* width, int* height, size_t* byteCount)
{
    size_t size = 0;
    unsigned char* data = ReadWholeFile(fileName, &size);
    unsigned char* block = data ? DecodeBmp(data, size, width, height, byteCount) : nullptr;
    free(data);
    return block;
}

unsigned char* CTexture::ReadPcxFile(const char* fileName, int* xMin, int* yMin, int* xMax, int* yMax,
                                     unsigned char** palette)
{
    size_t size = 0;
    unsigned char* data = ReadWholeFile(fileName, &size);
    unsigned char* block = data ? DecodePcx(data, size, xMin, yMin, xMax, yMax, palette) : nullptr;
    free(data);
    return block;
}

unsigned char* CTexture::ReadTgaFile(const char* fileName, unsigned char* imageType, int* width, int* height,
                                     int* bitsPerPixel)
{
    size_t size = 0;
    unsigned char* data = ReadWholeFile(fileName, &size);
    unsigned char* block = data ? DecodeTga(data, size, imageType, width, height, bitsPerPixel) : nullptr;
    free(data);
    return block;
}

unsigned char* CTexture::DecodeBmp(const unsigned char* data, size_t size, int* width, int* height,
                                   size_t* byteCount)
{
    if (!data || size < kBmpHeaders || ReadU16(data) != 0x4D42)
        return nullptr;
    const unsigned char* info = data + 14;
    uint32_t offBits = ReadU32(data + 10);
    int32_t fileWidth = static_cast<int32_t>(ReadU32(info + 4));
    int32_t fileHeight = static_cast<int32_t>(ReadU32(info + 8));
    unsigned bitCount = ReadU16(info + 14);
    uint32_t compression = ReadU32(info + 16);
    uint32_t sizeImage = ReadU32(info + 20);
    // A negative height means top-down rows, which the bottom-row-first texture layout cannot take.
    if (fileWidth < 1 || fileHeight < 1 || fileWidth > kMaxSide || fileHeight > kMaxSide)
        return nullptr;
    if (bitCount != 24 || compression != 0)
        return nullptr;
    uint64_t rowBytes = (uint64_t(fileWidth) * 3 + 3) & ~uint64_t(3);
    uint64_t needed = rowBytes * uint64_t(fileHeight);
    // Writers may leave biSizeImage 0 for uncompressed files; the rows' own size stands in then.
    uint64_t count = sizeImage == 0 ? needed : sizeImage;
    // Pixels that start inside the headers would be the headers' own bytes read as colours.
    if (count < needed || offBits < kBmpHeaders || offBits > size || count > size - offBits)
        return nullptr;
    unsigned char* block = static_cast<unsigned char*>(malloc(size_t(count)));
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

unsigned char* CTexture::DecodePcx(const unsigned char* data, size_t size, int* xMin, int* yMin, int* xMax,
                                   int* yMax, unsigned char** palette)
{
    if (!data || size < kPcxHeader + kPcxPaletteBlock || data[0] != 10 || data[1] != 5)
        return nullptr;
    unsigned left = ReadU16(data + 4), top = ReadU16(data + 6);
    unsigned right = ReadU16(data + 8), bottom = ReadU16(data + 10);
    if (right < left || bottom < top || right - left >= unsigned(kMaxSide) || bottom - top >= unsigned(kMaxSide))
        return nullptr;
    const unsigned char* marker = data + size - kPcxPaletteBlock;
    if (*marker != 12)
        return nullptr;
    const unsigned char* runs = data + kPcxHeader;
    size_t runBytes = size_t(marker - runs);
    size_t count = size_t(right - left + 1) * size_t(bottom - top + 1);
    // Two bytes make at most 63 pixels: data too short for the image is turned away before allocating.
    if (count > runBytes / 2 * 63 + runBytes % 2)
        return nullptr;
    unsigned char* indices = static_cast<unsigned char*>(malloc(count));
    unsigned char* colours = static_cast<unsigned char*>(malloc(768));
    if (!indices || !colours || !DecodePcxRuns(runs, marker, indices, indices + count))
    {
        free(indices);
        free(colours);
        return nullptr;
    }
    memcpy(colours, marker + 1, 768);
    *xMin = int(left);
    *yMin = int(top);
    *xMax = int(right);
    *yMax = int(bottom);
    *palette = colours;
    return indices;
}

unsigned char* CTexture::DecodeTga(const unsigned char* data, size_t size, unsigned char* imageType,
                                   int* width, int* height, int* bitsPerPixel)
{
    if (!data || size < kTgaHeader)
        return nullptr;
    unsigned char type = data[2];
    int fileWidth = static_cast<int16_t>(ReadU16(data + 12));
    int fileHeight = static_cast<int16_t>(ReadU16(data + 14));
    int depth = data[16];
    bool trueColour = type == 2 && (depth == 24 || depth == 32);
    bool grey = type == 3 && depth == 8;
    if (!trueColour && !grey)
        return nullptr;
    if (fileWidth < 1 || fileHeight < 1 || fileWidth > kMaxSide || fileHeight > kMaxSide)
        return nullptr;
    size_t pixelBytes = size_t(depth / 8);
    size_t count = size_t(fileWidth) * size_t(fileHeight) * pixelBytes;
    // The pixels follow the header directly; an image ID or colour map in between is not skipped.
    if (count > size - kTgaHeader)
        return nullptr;
    unsigned char* block = static_cast<unsigned char*>(malloc(count));
    if (!block)
        return nullptr;
    memcpy(block, data + kTgaHeader, count);
    if (pixelBytes >= 3)
        SwapRedBlue(block, size_t(fileWidth) * size_t(fileHeight), pixelBytes);
    *imageType = type;
    *width = fileWidth;
    *height = fileHeight;
    *bitsPerPixel = depth;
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
    case 0:
        return GL_RGBA;
    case 1:
        return GL_RGB;
    case 2:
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

int CTexture::DataWidth() const { return sourceFormat == 0 ? potWidth : width; }

int CTexture::DataHeight() const { return sourceFormat == 0 ? potHeight : height; }

int CTexture::RowAlignment() const { return sourceFormat == 2 ? 1 : 4; }
