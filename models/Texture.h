// Texture.h: an image read from a BMP, PCX or TGA file, with the OpenGL texture object made from
// it.
#pragma once

#include <cstddef>

class CTexture
{
  public:
    // An empty record: no pixels, no palette, no texture object, every size 0.
    CTexture();
    // Deletes the texture object and frees the pixels and the palette.
    ~CTexture();
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    // Loads by the text after the first '.' of the name (bmp, pcx, tga, any case); any other name,
    // or a file that is missing or bad, leaves the record as it was (pixels stay null).
    void Load(const char* fileName);
    // Each loader fills the record from its format's file and frees what it held before; a file
    // that cannot be read or is bad changes nothing. BMP: pixels as the file's padded RGB rows,
    // sourceFormat 1; the TGA fields stay as they were.
    void LoadBmp(const char* fileName);
    // PCX: pixels as RGBA rescaled to potWidth x potHeight, sourceFormat 0, and the file's palette.
    // Needs a current OpenGL context for the rescaling.
    void LoadPcx(const char* fileName);
    // TGA: pixels as stored with red and blue in place, tgaImageType, bitsPerPixel, sourceFormat 2.
    void LoadTga(const char* fileName);

    // Creates the clamped, mipmapped texture object of a model skin; nothing is built without
    // pixels. A null skin is ignored.
    static void UploadSkin(CTexture* skin);

    // The OpenGL pixel format of the data held (GL_RGBA, GL_RGB, GL_LUMINANCE), 0 when there is
    // none.
    int UploadFormat() const;
    // Size in pixels of the data held: the power-of-two size for PCX, the file's size otherwise.
    int DataWidth() const;
    int DataHeight() const;
    // The row alignment of the data held, for GL_UNPACK_ALIGNMENT: 4 for BMP and PCX, 1 for TGA.
    int RowAlignment() const;

    // The readers. Each takes the whole file into memory once and decodes it; each returns a
    // malloc'd block, or null when the file cannot be read, is larger than any image it may hold,
    // or is bad. The out-values are written only on success. A file that exists but is refused gets
    // one line on standard error naming it and the reason.

    // BMP (24-bit, uncompressed, bottom-up): RGB rows padded to 4 bytes; byteCount is the block's
    // size.
    static unsigned char* ReadBmpFile(const char* fileName, int* width, int* height,
                                      size_t* byteCount);
    // PCX (version 5, one 8-bit plane, a 256-colour palette at the end): one palette index per
    // pixel, top row first, each line's padding dropped, and the 768-byte palette as a second
    // malloc'd block. True-colour (three-plane) files are refused.
    static unsigned char* ReadPcxFile(const char* fileName, int* xMin, int* yMin, int* xMax,
                                      int* yMax, unsigned char** palette);
    // TGA, uncompressed (type 2 with 24 or 32 bits, type 3 with 8 bits), past any image ID and
    // colour map: width x height pixels, red and blue in place, rows as stored (the origin bit is
    // not honoured). Run-length and colour-mapped types are refused.
    static unsigned char* ReadTgaFile(const char* fileName, unsigned char* imageType, int* width,
                                      int* height, int* bitsPerPixel);

    // The decoders behind the readers, on size bytes at data; null when the bytes are not a valid
    // image. fileName only names the file in the line a refusal prints; null keeps them quiet.
    static unsigned char* DecodeBmp(const unsigned char* data, size_t size, int* width, int* height,
                                    size_t* byteCount, const char* fileName = nullptr);
    static unsigned char* DecodePcx(const unsigned char* data, size_t size, int* xMin, int* yMin,
                                    int* xMax, int* yMax, unsigned char** palette,
                                    const char* fileName = nullptr);
    static unsigned char* DecodeTga(const unsigned char* data, size_t size,
                                    unsigned char* imageType, int* width, int* height,
                                    int* bitsPerPixel, const char* fileName = nullptr);
    // Looks up every index in the 256-entry RGB palette: a malloc'd RGBA block with alpha 255, or
    // null when it cannot be allocated.
    static unsigned char* ExpandPalette(const unsigned char* indices, int width, int height,
                                        const unsigned char* palette);

    // The values of sourceFormat: which loader filled the record.
    static constexpr int kSourcePcx = 0; // RGBA, potWidth x potHeight
    static constexpr int kSourceBmp = 1; // RGB rows padded to 4 bytes
    static constexpr int kSourceTga = 2; // bitsPerPixel / 8 bytes a pixel, rows packed

    // Read by the model and the terrain.
    int potWidth;               // PCX data width after rescaling; 0 for BMP and TGA
    int potHeight;              // PCX data height after rescaling; 0 for BMP and TGA
    unsigned char* palette;     // 768 bytes of RGB from a PCX file, else null; malloc'd
    int sourceFormat;           // kSourcePcx, kSourceBmp or kSourceTga
    unsigned char tgaImageType; // 2 (true colour) or 3 (grey), set by the TGA loader
    int width;                  // as the file states it
    int height;                 // as the file states it
    int bitsPerPixel;           // TGA pixel depth
    unsigned int textureObject; // 0 while none exists
    unsigned char* pixels;      // null when no image is loaded; malloc'd

  private:
    // Takes over a newly read image and its sizes, freeing the pixels and palette held before.
    void TakeImage(unsigned char* newPixels, unsigned char* newPalette, int fileWidth,
                   int fileHeight, int dataWidth, int dataHeight, int format);
};
