// Texture.cpp: the image record, the extension dispatch, the BMP reader and the skin upload; the
// PCX and TGA readers are in TexturePcx.cpp and TextureTga.cpp.
#include "models/Texture.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "models/ImageFile.h"
#include "platform/gl.h"

static const size_t kBmpHeaders = 14 + 40; // BITMAPFILEHEADER and BITMAPINFOHEADER

// Compares without regard to letter case.
static bool SameTextAnyCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (tolower(static_cast<unsigned char>(*a)) != tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

CTexture::CTexture()
    : potWidth(0), potHeight(0), palette(nullptr), sourceFormat(0), tgaImageType(0), width(0),
      height(0), bitsPerPixel(0), textureObject(0), pixels(nullptr)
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

void CTexture::TakeImage(unsigned char* newPixels, unsigned char* newPalette, int fileWidth,
                         int fileHeight, int dataWidth, int dataHeight, int format)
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

unsigned char* CTexture::ReadBmpFile(const char* fileName, int* width, int* height,
                                     size_t* byteCount)
{
    size_t size = 0;
    unsigned char* data = ReadImageFile(fileName, &size);
    unsigned char* block =
        data ? DecodeBmp(data, size, width, height, byteCount, fileName) : nullptr;
    free(data);
    return block;
}

// What a BMP's headers say about the pixel data.
struct SBmpLayout
{
    int width, height;
    uint64_t rowBytes; // a row's pixels with its padding to a multiple of 4 bytes
    uint64_t needed;   // the rows' own size
    uint64_t count;    // the bytes taken: biSizeImage, or the rows' size where that is 0
    uint32_t pixelsAt; // bfOffBits
};

// Reads and checks the BMP headers: 24 bits a pixel, uncompressed, 1 to kMaxSide pixels a side,
// rows bottom up. False, with the file's line printed, for anything else.
static bool ReadBmpLayout(const unsigned char* data, size_t size, SBmpLayout* layout,
                          const char* fileName)
{
    if (!data || size < kBmpHeaders)
    {
        ReportImage(fileName, "BMP cut short in its headers (%llu bytes)",
                    (unsigned long long)size);
        return false;
    }
    if (ReadU16(data) != 0x4D42)
    {
        ReportImage(fileName, "not a BMP file: it does not start with BM");
        return false;
    }
    const unsigned char* info = data + 14;
    int32_t fileWidth = static_cast<int32_t>(ReadU32(info + 4));
    int32_t fileHeight = static_cast<int32_t>(ReadU32(info + 8));
    unsigned bitCount = ReadU16(info + 14);
    uint32_t compression = ReadU32(info + 16);
    // A negative height means top-down rows, which the bottom-row-first texture layout cannot take.
    if (fileWidth < 1 || fileHeight < 1 || fileWidth > kMaxSide || fileHeight > kMaxSide)
    {
        ReportImage(fileName,
                    "BMP of %d x %d pixels is not supported (each side 1 to %d, rows bottom up)",
                    int(fileWidth), int(fileHeight), kMaxSide);
        return false;
    }
    if (bitCount != 24 || compression != 0)
    {
        ReportImage(fileName,
                    "%u-bit BMP with compression %u is not supported (24-bit uncompressed only)",
                    bitCount, unsigned(compression));
        return false;
    }
    SBmpLayout l;
    l.width = fileWidth;
    l.height = fileHeight;
    l.rowBytes = (uint64_t(fileWidth) * 3 + 3) & ~uint64_t(3);
    l.needed = l.rowBytes * uint64_t(fileHeight);
    // Writers may leave biSizeImage 0 for uncompressed files; the rows' own size stands in then.
    uint32_t sizeImage = ReadU32(info + 20);
    l.count = sizeImage == 0 ? l.needed : sizeImage;
    l.pixelsAt = ReadU32(data + 10);
    *layout = l;
    return true;
}

unsigned char* CTexture::DecodeBmp(const unsigned char* data, size_t size, int* width, int* height,
                                   size_t* byteCount, const char* fileName)
{
    SBmpLayout l;
    if (!ReadBmpLayout(data, size, &l, fileName))
        return nullptr;
    // Pixels that start inside the headers would be the headers' own bytes read as colours.
    if (l.count < l.needed || l.pixelsAt < kBmpHeaders || l.pixelsAt > size ||
        l.count > size - l.pixelsAt)
    {
        ReportImage(
            fileName,
            "BMP pixel data cut short or misplaced: %llu bytes at offset %u, rows need %llu, "
            "file has %llu",
            (unsigned long long)l.count, unsigned(l.pixelsAt), (unsigned long long)l.needed,
            (unsigned long long)size);
        return nullptr;
    }
    unsigned char* block = AllocateImage(size_t(l.count), fileName);
    if (!block)
        return nullptr;
    memcpy(block, data + l.pixelsAt, size_t(l.count));
    // Row by row, so that the padding at a row's end never shifts the next row's colours.
    for (int row = 0; row < l.height; ++row)
        SwapRedBlue(block + size_t(l.rowBytes) * size_t(row), size_t(l.width), 3);
    *width = l.width;
    *height = l.height;
    *byteCount = size_t(l.count);
    return block;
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
    gluBuild2DMipmaps(GL_TEXTURE_2D, format, skin->DataWidth(), skin->DataHeight(), format,
                      GL_UNSIGNED_BYTE, skin->pixels);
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

int CTexture::DataWidth() const
{
    return sourceFormat == kSourcePcx ? potWidth : width;
}

int CTexture::DataHeight() const
{
    return sourceFormat == kSourcePcx ? potHeight : height;
}

int CTexture::RowAlignment() const
{
    return sourceFormat == kSourceTga ? 1 : 4;
}
