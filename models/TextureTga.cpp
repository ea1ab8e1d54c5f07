// TextureTga.cpp: the TGA reader: uncompressed true-colour and grey pixels.
#include "models/Texture.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "models/ImageFile.h"

static const size_t kTgaHeader = 18;

// The TGA image types the reader takes: uncompressed true colour and uncompressed grey.
static const int kTgaTrueColour = 2;
static const int kTgaGrey = 3;

unsigned char* CTexture::ReadTgaFile(const char* fileName, unsigned char* imageType, int* width,
                                     int* height, int* bitsPerPixel)
{
    size_t size = 0;
    unsigned char* data = ReadImageFile(fileName, &size);
    unsigned char* block =
        data ? DecodeTga(data, size, imageType, width, height, bitsPerPixel, fileName) : nullptr;
    free(data);
    return block;
}

// What a TGA header says about the pixel data.
struct STgaLayout
{
    int type;
    int width, height;
    int depth;       // bits a pixel
    size_t pixelsAt; // offset of the pixel data, past the image ID and any colour map
};

// Refuses an image type other than 2 and 3 with a line that says how to save the file instead.
static bool CheckTgaType(int type, const char* fileName)
{
    if (type == kTgaTrueColour || type == kTgaGrey)
        return true;
    static const char* const kFix = "save it uncompressed (types 2 or 3)";
    if (type == 9 || type == 10 || type == 11)
        ReportImage(fileName, "run-length encoded TGA (image type %d) is not read; %s", type, kFix);
    else if (type == 1)
        ReportImage(fileName, "colour-mapped TGA (image type 1) is not read; %s", kFix);
    else
        ReportImage(fileName, "TGA image type %d is not read; %s", type, kFix);
    return false;
}

// A size field as a refusal shows it: the field's own number, which the user's tools show, and the
// signed value it is read as where the two differ ("65535 (read as -1)").
static std::string SideText(unsigned field)
{
    int side = static_cast<int16_t>(field);
    if (side == int(field))
        return std::to_string(side);
    return std::to_string(field) + " (read as " + std::to_string(side) + ")";
}

// Reads and checks a TGA header and finds the pixel data past the image ID and the colour map.
// False, with the file's line printed, for a type, depth or size the record cannot hold.
static bool ReadTgaLayout(const unsigned char* data, size_t size, STgaLayout* layout,
                          const char* fileName)
{
    if (!data || size < kTgaHeader)
    {
        ReportImage(fileName, "TGA cut short in its header (%llu bytes)", (unsigned long long)size);
        return false;
    }
    STgaLayout l;
    l.type = data[2];
    if (!CheckTgaType(l.type, fileName))
        return false;
    l.width = static_cast<int16_t>(ReadU16(data + 12));
    l.height = static_cast<int16_t>(ReadU16(data + 14));
    l.depth = data[16];
    bool trueColour = l.type == kTgaTrueColour;
    bool depthFits = trueColour ? l.depth == 24 || l.depth == 32 : l.depth == 8;
    if (!depthFits)
    {
        ReportImage(fileName, "%d-bit %s TGA is not read; save it as %s", l.depth,
                    trueColour ? "true-colour" : "grey",
                    trueColour ? "24 or 32 bits a pixel" : "8 bits a pixel");
        return false;
    }
    if (l.width < 1 || l.height < 1 || l.width > kMaxSide || l.height > kMaxSide)
    {
        ReportImage(fileName, "TGA of %s x %s pixels is not supported (each side 1 to %d)",
                    SideText(ReadU16(data + 12)).c_str(), SideText(ReadU16(data + 14)).c_str(),
                    kMaxSide);
        return false;
    }
    // The image ID and a colour map (present whenever the map type says so, though true-colour and
    // grey pixels do not use it) stand before the pixels.
    size_t mapLength = data[1] == 1 ? ReadU16(data + 5) : 0;
    size_t mapBytes = mapLength * ((size_t(data[7]) + 7) / 8);
    l.pixelsAt = kTgaHeader + data[0] + mapBytes;
    if (l.pixelsAt > size)
    {
        ReportImage(fileName, "TGA image ID and colour map run past the end of the file");
        return false;
    }
    *layout = l;
    return true;
}

unsigned char* CTexture::DecodeTga(const unsigned char* data, size_t size, unsigned char* imageType,
                                   int* width, int* height, int* bitsPerPixel, const char* fileName)
{
    STgaLayout l;
    if (!ReadTgaLayout(data, size, &l, fileName))
        return nullptr;
    size_t pixelBytes = size_t(l.depth / 8);
    size_t pixels = size_t(l.width) * size_t(l.height);
    size_t count = pixels * pixelBytes;
    size_t available = size - l.pixelsAt;
    if (available < count)
    {
        ReportImage(fileName, "TGA pixel data cut short: %llu bytes cannot hold %d x %d pixels",
                    (unsigned long long)available, l.width, l.height);
        return nullptr;
    }
    unsigned char* block = AllocateImage(count, fileName);
    if (!block)
        return nullptr;
    memcpy(block, data + l.pixelsAt, count);
    if (pixelBytes >= 3)
        SwapRedBlue(block, pixels, pixelBytes);
    *imageType = static_cast<unsigned char>(l.type);
    *width = l.width;
    *height = l.height;
    *bitsPerPixel = l.depth;
    return block;
}
