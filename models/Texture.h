// Texture.h: an image read from a BMP, PCX or TGA file, with the OpenGL texture object made from it.
#pragma once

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
    void LoadBmp(const char* fileName);
    void LoadPcx(const char* fileName);
    void LoadTga(const char* fileName);

    // Creates the clamped, mipmapped texture object of a model skin; nothing is built without pixels.
    static void UploadSkin(CTexture* skin);

    // The OpenGL pixel format of the data held (GL_RGBA, GL_RGB, GL_LUMINANCE), 0 when there is none.
    int UploadFormat() const;
    // Size in pixels of the data held: the power-of-two size for PCX, the file's size otherwise.
    int DataWidth() const;
    int DataHeight() const;

    // Read by the model and the terrain.
    int potWidth;                // PCX data width after rescaling; 0 for BMP and TGA
    int potHeight;               // PCX data height after rescaling; 0 for BMP and TGA
    unsigned char* palette;      // 768 bytes of RGB from a PCX file, else null; malloc'd
    int sourceFormat;            // 0 PCX (RGBA), 1 BMP (RGB), 2 TGA
    unsigned char tgaImageType;  // 2 or 3, set by the TGA loader
    int width;                   // as the file states it
    int height;                  // as the file states it
    int bitsPerPixel;            // TGA pixel depth
    unsigned int textureObject;  // 0 while none exists
    unsigned char* pixels;       // null when no image is loaded; malloc'd
};
