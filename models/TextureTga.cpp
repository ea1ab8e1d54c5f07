// TextureTga.cpp: the TGA reader: plain and run-length true colour, grey and colour-mapped pixels.
#include "models/Texture.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "models/ImageFile.h"

static const size_t kTgaHeader = 18;

// TGA image types: the low three bits give the kind of pixel, bit 3 marks run-length packets.
static const int kTgaColourMapped = 1;
static const int kTgaTrueColour = 2;
static const int kTgaGrey = 3;
static const int kTgaRunLength = 8;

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
    int type; // as stored, run-length bit included
    int kind; // kTgaColourMapped, kTgaTrueColour or kTgaGrey
    int width, height;
    int depth;       // bits of each stored pixel (an index for colour-mapped files)
    int outDepth;    // bits of each decoded pixel (a map entry for colour-mapped files)
    size_t mapAt;    // offset of the colour map
    size_t mapFirst; // the index of the map's first entry
    size_t mapLength;
    size_t pixelsAt; // offset of the pixel data, past the image ID and any colour map
};

// Checks that the TGA's kind of pixel maps onto the record's true-colour or grey layouts; false,
// with the file's line printed, when it does not.
static bool CheckTgaPixels(const unsigned char* data, STgaLayout* l, const char* fileName)
{
    int mapType = data[1];
    int mapBits = data[7];
    if (l->kind == kTgaTrueColour && (l->depth == 24 || l->depth == 32))
        l->outDepth = l->depth;
    else if (l->kind == kTgaGrey && l->depth == 8)
        l->outDepth = 8;
    else if (l->kind == kTgaColourMapped && mapType == 1 && l->depth == 8 &&
             (mapBits == 24 || mapBits == 32))
        l->outDepth = mapBits;
    else
    {
        static const char* const kinds[] = {"", "colour-mapped", "true-colour", "grey"};
        if (l->kind == kTgaColourMapped && mapType == 1 && l->depth == 8)
            ReportImage(fileName,
                        "TGA colour map of %d-bit entries is not supported (24 or 32 bits)",
                        mapBits);
        else if (l->kind == kTgaColourMapped && mapType != 1)
            ReportImage(fileName, "colour-mapped TGA without a colour map");
        else
            ReportImage(fileName, "%d-bit %s TGA is not supported", l->depth, kinds[l->kind]);
        return false;
    }
    return true;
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
        ReportImage(fileName, "TGA of %d x %d pixels is not supported (each side 1 to %d)", l.width,
                    l.height, kMaxSide);
        return false;
    }
    // A colour map stands before the pixels whenever the map type says so, whether the pixels use
    // it or not.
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

// Expands run-length packets of pixelBytes-byte pixels from [src, srcEnd) into [dst, dstEnd); false
// when the data ends first. A packet header's top bit marks one pixel repeated, else raw pixels
// follow; either way (header & 127) + 1 pixels, a packet longer than the room left being cut at the
// end of the image.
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

// The stored pixels of a TGA, plain or run-length, as one malloc'd block of width x height x depth
// / 8 bytes; null, with the file's line printed, when the data is cut short.
static unsigned char* ReadTgaPixels(const unsigned char* data, size_t size, const STgaLayout& l,
                                    const char* fileName)
{
    size_t pixelBytes = size_t(l.depth / 8);
    size_t pixels = size_t(l.width) * size_t(l.height);
    size_t count = pixels * pixelBytes;
    const unsigned char* src = data + l.pixelsAt;
    size_t available = size - l.pixelsAt;
    bool runLength = (l.type & kTgaRunLength) != 0;
    // A packet of one pixel makes at most 128: data too short for the image is turned away before
    // allocating.
    if ((runLength && available / (1 + pixelBytes) < (pixels + 127) / 128) ||
        (!runLength && available < count))
    {
        ReportImage(fileName, "TGA pixel data cut short: %llu bytes cannot hold %d x %d pixels",
                    (unsigned long long)available, l.width, l.height);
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

// Looks every 8-bit index up in the TGA's colour map: a malloc'd block of map entries, or null,
// with the file's line printed, when an index falls outside the map.
static unsigned char* ExpandTgaColourMap(const unsigned char* indices, const unsigned char* data,
                                         const STgaLayout& l, const char* fileName)
{
    size_t entryBytes = size_t(l.outDepth / 8);
    size_t pixels = size_t(l.width) * size_t(l.height);
    const unsigned char* map = data + l.mapAt;
    for (size_t i = 0; i < pixels; ++i)
        if (indices[i] < l.mapFirst || indices[i] - l.mapFirst >= l.mapLength)
        {
            ReportImage(fileName,
                        "TGA colour index %d is outside the colour map (%d entries from %d)",
                        indices[i], int(l.mapLength), int(l.mapFirst));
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
