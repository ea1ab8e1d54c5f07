// Texture.cpp: the image record, its BMP, PCX and TGA readers and the skin upload.
#include "models/Texture.h"

#include <cstdlib>

#include "platform/gl.h"

CTexture::CTexture()
    : potWidth(0), potHeight(0), palette(nullptr), sourceFormat(0), tgaImageType(0), width(0), height(0),
      bitsPerPixel(0), textureObject(0), pixels(nullptr)
{
}

CTexture::~CTexture()
{
    glDeleteTextures(1, &textureObject);
    free(pixels);
    free(palette);
    pixels = nullptr;
    palette = nullptr;
}

void CTexture::Load(const char* fileName) { (void)fileName; }
void CTexture::LoadBmp(const char* fileName) { (void)fileName; }
void CTexture::LoadPcx(const char* fileName) { (void)fileName; }
void CTexture::LoadTga(const char* fileName) { (void)fileName; }
void CTexture::UploadSkin(CTexture* skin) { (void)skin; }
int CTexture::UploadFormat() const { return 0; }
int CTexture::DataWidth() const { return sourceFormat == 0 ? potWidth : width; }
int CTexture::DataHeight() const { return sourceFormat == 0 ? potHeight : height; }
