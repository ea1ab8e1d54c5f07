// TextureTest.cpp: PCX rescaling, the skin upload's texture state, and images written and read back
// by ImageMagick.
#include "models/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gl.h"
#include "tests/support/TempFolder.h"
#include "tests/support/CapturedStderr.h"

typedef std::vector<unsigned char> Bytes;

// A fresh folder whose path holds no dot, removed after each test.
class TextureGl : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(temp.Path().empty());
        folder = temp.Path();
    }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    void Write(const std::string& name, const Bytes& bytes) const
    {
        FILE* file = std::fopen(Path(name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    Bytes Read(const std::string& name) const
    {
        Bytes bytes;
        FILE* file = std::fopen(Path(name).c_str(), "rb");
        if (!file)
            return bytes;
        int c;
        while ((c = std::fgetc(file)) != EOF)
            bytes.push_back(static_cast<unsigned char>(c));
        std::fclose(file);
        return bytes;
    }
    // Runs ImageMagick's convert, as found when the build was configured, with its file names
    // inside the folder; true when it succeeded.
    bool Convert(const std::string& arguments) const
    {
        EXPECT_EQ(std::string(CONVERT_PROGRAM).find("NOTFOUND"), std::string::npos)
            << "ImageMagick's convert was not found; it comes with the test packages";
        return std::system(
                   ("cd " + folder + " && '" CONVERT_PROGRAM "' " + arguments + " 2>&1").c_str()) ==
               0;
    }
    CTempFolder temp{"texture-gl"};
    std::string folder;
};

// A version-5 PCX of palette indices (top row first), every pixel a run of one so that any index
// fits, with the palette entry i = (i, 255 - i, i / 2).
static Bytes PcxOf(int width, int height, const Bytes& indices)
{
    Bytes b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    b[8] = (width - 1) & 0xff;
    b[9] = (width - 1) >> 8;
    b[10] = (height - 1) & 0xff;
    b[11] = (height - 1) >> 8;
    b[65] = 1;
    for (unsigned char index : indices)
    {
        b.push_back(0xC1);
        b.push_back(index);
    }
    b.push_back(12);
    for (int i = 0; i < 256; ++i)
    {
        b.push_back(i);
        b.push_back(255 - i);
        b.push_back(i / 2);
    }
    return b;
}

// The same with every line padded to an even length, as the format asks: the padding byte of each
// line, 0xEE, is no pixel.
static Bytes PaddedPcxOf(int width, int height, const Bytes& indices)
{
    const int lineBytes = (width + 1) / 2 * 2;
    Bytes b = PcxOf(width, height, {});
    b.resize(128);
    b[66] = lineBytes & 0xff;
    b[67] = lineBytes >> 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < lineBytes; ++x)
        {
            b.push_back(0xC1);
            b.push_back(x < width ? indices[size_t(y) * width + x] : 0xEE);
        }
    Bytes palette = PcxOf(1, 1, {0});
    b.insert(b.end(), palette.end() - 769, palette.end());
    return b;
}

static Bytes PaletteColour(int i)
{
    return Bytes{Bytes::value_type(i), Bytes::value_type(255 - i), Bytes::value_type(i / 2), 255};
}

static Bytes PixelAt(const CTexture& t, int x, int y)
{
    const unsigned char* p = t.pixels + 4 * (size_t(y) * t.potWidth + x);
    return Bytes(p, p + 4);
}

TEST_F(TextureGl, PcxIsRescaledToThePowerOfTwoAtOrBelowEachSide)
{
    struct Case
    {
        int width, height, potWidth, potHeight;
    } cases[] = {{256, 256, 256, 256}, {300, 200, 256, 128}, {255, 2, 128, 2}, {1, 1, 1, 1}};
    for (const Case& c : cases)
    {
        // Left half index 1, right half index 2: the rescaled image keeps both at its edges.
        Bytes indices(size_t(c.width) * c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                indices[size_t(y) * c.width + x] = x < (c.width + 1) / 2 ? 1 : 2;
        Write("skin.Pcx", PcxOf(c.width, c.height, indices));
        CTexture texture;
        texture.Load(Path("skin.Pcx").c_str());
        ASSERT_NE(texture.pixels, nullptr) << c.width;
        EXPECT_EQ(texture.sourceFormat, 0);
        EXPECT_EQ(texture.width, c.width);
        EXPECT_EQ(texture.height, c.height);
        EXPECT_EQ(texture.potWidth, c.potWidth);
        EXPECT_EQ(texture.potHeight, c.potHeight);
        EXPECT_EQ(texture.DataWidth(), c.potWidth);
        EXPECT_EQ(texture.DataHeight(), c.potHeight);
        EXPECT_EQ(texture.UploadFormat(), GL_RGBA);
        ASSERT_NE(texture.palette, nullptr);
        EXPECT_EQ(texture.palette[3 * 200 + 1], 55);
        EXPECT_EQ(PixelAt(texture, 0, 0), PaletteColour(1)) << c.width;
        EXPECT_EQ(PixelAt(texture, c.potWidth - 1, c.potHeight - 1),
                  PaletteColour(c.width > 1 ? 2 : 1))
            << c.width;
    }
}

TEST_F(TextureGl, SamePowerOfTwoSizeKeepsEveryPixel)
{
    Bytes indices(64 * 32);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = (i * 37) & 0xff;
    Write("a.pcx", PcxOf(64, 32, indices));
    CTexture texture;
    texture.LoadPcx(Path("a.pcx").c_str());
    ASSERT_NE(texture.pixels, nullptr);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(PixelAt(texture, x, y), PaletteColour(indices[size_t(y) * 64 + x]))
                << x << "," << y;
}

TEST_F(TextureGl, BadPcxLeavesTheRecordAsItWas)
{
    Bytes file = PcxOf(4, 4, Bytes(16, 3));
    file.erase(file.begin() + 128, file.begin() + 130); // one pixel short
    Write("short.pcx", file);
    CTexture texture;
    texture.width = 9;
    texture.LoadPcx(Path("short.pcx").c_str());
    EXPECT_EQ(texture.pixels, nullptr);
    EXPECT_EQ(texture.palette, nullptr);
    EXPECT_EQ(texture.width, 9);
    EXPECT_EQ(texture.potWidth, 0);
}

// A record holding a copy of the given bytes, as a loader leaves it.
static void Fill(CTexture* t, int sourceFormat, int width, int height, int depth,
                 const Bytes& bytes)
{
    t->sourceFormat = sourceFormat;
    t->width = width;
    t->height = height;
    t->bitsPerPixel = depth;
    t->pixels = static_cast<unsigned char*>(malloc(bytes.size()));
    memcpy(t->pixels, bytes.data(), bytes.size());
}

static GLint TexParameter(GLenum name)
{
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

static GLint LevelParameter(GLenum name)
{
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

TEST_F(TextureGl, SkinUploadIsClampedLinearAndInTheDataFormat)
{
    struct Case
    {
        const char* what;
        int sourceFormat, width, height, depth;
        Bytes bytes;
        GLenum format;
        GLint internalFormat;
        size_t readBytes;
    } cases[] = {
        // Rows of 6 bytes: read back whole only when the upload takes them unpadded.
        {"24-bit tga", 2, 2, 2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, GL_RGB, GL_RGB, 12},
        {"32-bit tga", 2, 1, 2, 32, {1, 2, 3, 4, 5, 6, 7, 8}, GL_RGBA, GL_RGBA, 8},
        {"8-bit grey tga", 2, 2, 2, 8, {10, 20, 30, 40}, GL_LUMINANCE, GL_LUMINANCE, 4},
        // BMP rows carry their padding to 4 bytes: 6 bytes of pixels, 2 of padding.
        {"bmp",
         1,
         2,
         2,
         0,
         {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0},
         GL_RGB,
         GL_RGB,
         12},
    };
    for (const Case& c : cases)
    {
        CTexture texture;
        Fill(&texture, c.sourceFormat, c.width, c.height, c.depth, c.bytes);
        CTexture::UploadSkin(&texture);
        ASSERT_NE(texture.textureObject, 0u) << c.what;
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), texture.textureObject) << c.what;
        EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_S), GL_CLAMP) << c.what;
        EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_T), GL_CLAMP) << c.what;
        EXPECT_EQ(TexParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR) << c.what;
        EXPECT_EQ(TexParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR) << c.what;
        EXPECT_EQ(LevelParameter(GL_TEXTURE_WIDTH), c.width) << c.what;
        EXPECT_EQ(LevelParameter(GL_TEXTURE_INTERNAL_FORMAT), c.internalFormat) << c.what;
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4) << c.what;

        Bytes readBack(c.readBytes, 0xEE);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, c.format, GL_UNSIGNED_BYTE, readBack.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        Bytes expected = c.bytes;
        if (c.sourceFormat == 1)
            expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        EXPECT_EQ(readBack, expected) << c.what;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what;
    }
}

TEST_F(TextureGl, SkinWithoutPixelsGetsAnEmptyTextureObject)
{
    CTexture texture;
    CTexture::UploadSkin(&texture);
    EXPECT_NE(texture.textureObject, 0u);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_WIDTH), 0);
    CTexture::UploadSkin(nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureGl, DestructorDeletesTheTextureObject)
{
    GLuint name = 0;
    {
        CTexture texture;
        Fill(&texture, 2, 1, 1, 24, {1, 2, 3});
        CTexture::UploadSkin(&texture);
        name = texture.textureObject;
        EXPECT_TRUE(glIsTexture(name));
    }
    EXPECT_FALSE(glIsTexture(name));
}

// A generated pattern of the given channels, top row first, as ImageMagick's raw formats hold it.
static Bytes Pattern(int width, int height, int channels)
{
    Bytes bytes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            bytes.push_back(Bytes::value_type(x * 40 + 5));
            bytes.push_back(Bytes::value_type(y * 60 + 7));
            bytes.push_back(Bytes::value_type((x + y) * 20 + 9));
            if (channels == 4)
                bytes.push_back(Bytes::value_type(255 - x * 30 - y));
        }
    return bytes;
}

// The rows of a tightly packed image in the opposite order.
static Bytes Flipped(const Bytes& bytes, size_t rowBytes)
{
    Bytes flipped;
    for (size_t row = bytes.size() / rowBytes; row-- > 0;)
        flipped.insert(flipped.end(), bytes.begin() + row * rowBytes,
                       bytes.begin() + (row + 1) * rowBytes);
    return flipped;
}

TEST_F(TextureGl, ImagesWrittenByImageMagickMatchItsOwnDecoding)
{
    const int width = 6;
    const int height = 4;
    Write("pattern.rgb", Pattern(width, height, 3));
    Write("pattern.rgba", Pattern(width, height, 4));
    const std::string size = "-size 6x4 -depth 8 ";
    ASSERT_TRUE(Convert(size + "rgb:pattern.rgb -type TrueColor BMP3:image.bmp"));
    ASSERT_TRUE(Convert(size + "rgb:pattern.rgb -type TrueColor image24.tga"));
    ASSERT_TRUE(Convert(size + "rgba:pattern.rgba image32.tga"));
    struct Case
    {
        const char* file;
        int channels;
        int sourceFormat, bitsPerPixel;
    } cases[] = {{"image.bmp", 3, 1, 0}, {"image24.tga", 3, 2, 24}, {"image32.tga", 4, 2, 32}};
    for (const Case& c : cases)
    {
        std::string raw = c.channels == 4 ? "rgba:" : "rgb:";
        // -auto-orient applies the file's origin, so the raw rows come out top row first.
        ASSERT_TRUE(Convert(std::string(c.file) + " -auto-orient -depth 8 " + raw + "decoded.raw"))
            << c.file;
        // Both formats declare the bottom row first and the loaders keep the file's row order.
        const size_t rowBytes = size_t(width) * c.channels;
        Bytes expected = Flipped(Read("decoded.raw"), rowBytes);
        ASSERT_EQ(expected.size(), rowBytes * height) << c.file;

        CTexture texture;
        texture.Load(Path(c.file).c_str());
        ASSERT_NE(texture.pixels, nullptr) << c.file;
        EXPECT_EQ(texture.sourceFormat, c.sourceFormat) << c.file;
        EXPECT_EQ(texture.width, width);
        EXPECT_EQ(texture.height, height);
        if (c.sourceFormat == 2)
        {
            EXPECT_EQ(texture.bitsPerPixel, c.bitsPerPixel) << c.file;
        }
        // BMP rows are padded to 4 bytes in the record as in the file.
        const size_t stride = c.sourceFormat == 1 ? (rowBytes + 3) / 4 * 4 : rowBytes;
        Bytes got;
        for (int row = 0; row < height; ++row)
            got.insert(got.end(), texture.pixels + row * stride,
                       texture.pixels + row * stride + rowBytes);
        EXPECT_EQ(got, expected) << c.file;
    }
}

TEST_F(TextureGl, PcxWrittenByImageMagickMatchesItsOwnDecoding)
{
    // A power-of-two size, so that the loaded pixels are the file's own, not a rescaled copy.
    const int width = 16;
    const int height = 8;
    Write("pattern.rgb", Pattern(width, height, 3));
    ASSERT_TRUE(Convert("-size 16x8 -depth 8 rgb:pattern.rgb -type Palette image.pcx"));
    ASSERT_TRUE(Convert("image.pcx -auto-orient -depth 8 rgb:decoded.raw"));
    Bytes expected = Read("decoded.raw"); // PCX stores the top row first, as the raw output does
    ASSERT_EQ(expected.size(), size_t(width * height * 3));

    CTexture texture;
    texture.Load(Path("image.pcx").c_str());
    ASSERT_NE(texture.pixels, nullptr);
    ASSERT_EQ(texture.potWidth, width);
    ASSERT_EQ(texture.potHeight, height);
    Bytes got;
    for (int i = 0; i < width * height; ++i)
    {
        got.insert(got.end(), texture.pixels + 4 * i, texture.pixels + 4 * i + 3);
        ASSERT_EQ(texture.pixels[4 * i + 3], 255) << i;
    }
    EXPECT_EQ(got, expected);
}

// A pattern of the given channels (1 grey, 3 RGB, 4 RGBA) written where ImageMagick reads it as raw
// input.
static const char* RawFormat(int channels)
{
    return channels == 1 ? "gray:" : channels == 3 ? "rgb:" : "rgba:";
}

TEST_F(TextureGl, TgaKindsWrittenByImageMagickMatchItsOwnDecoding)
{
    const int width = 6;
    const int height = 4;
    Write("pattern.rgb", Pattern(width, height, 3));
    Write("pattern.rgba", Pattern(width, height, 4));
    struct Case
    {
        const char* file;
        const char* options;
        int channels;     // of the source and of the decoded pixels
        int storedType;   // the image type ImageMagick writes for these options
        int bitsPerPixel; // 0: the type is refused
    } cases[] = {
        {"id.tga", "-type TrueColor -set comment hi", 3, 2, 24},
        {"alpha.tga", "-compress None", 4, 2, 32},
        {"grey.tga", "-type Grayscale", 1, 3, 8},
        {"rle24.tga", "-type TrueColor -compress RLE", 3, 10, 0},
        {"rle32.tga", "-compress RLE", 4, 10, 0},
        {"grey-rle.tga", "-type Grayscale -compress RLE", 1, 11, 0},
        {"mapped.tga", "-type Palette -set comment hi", 3, 1, 0},
        {"mapped-rle.tga", "-type Palette -compress RLE", 3, 9, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const char* source = c.channels == 4 ? "rgba:pattern.rgba " : "rgb:pattern.rgb ";
        ASSERT_TRUE(
            Convert("-size 6x4 -depth 8 " + std::string(source) + c.options + " " + c.file));
        const Bytes written = Read(c.file);
        ASSERT_GT(written.size(), 18u);
        ASSERT_EQ(written[2], c.storedType);
        if (c.bitsPerPixel == 0)
        {
            CTexture refused;
            CCapturedStderr captured;
            refused.Load(Path(c.file).c_str());
            std::string said = captured.Text();
            EXPECT_EQ(refused.pixels, nullptr);
            EXPECT_NE(said.find("is not read; save it uncompressed (types 2 or 3)"),
                      std::string::npos)
                << said;
            continue;
        }
        ASSERT_TRUE(Convert(std::string(c.file) + " -auto-orient -depth 8 " +
                            RawFormat(c.channels) + "decoded.raw"));
        // The file stores the bottom row first, and the loader keeps the file's order.
        const size_t rowBytes = size_t(width) * c.channels;
        const Bytes expected = Flipped(Read("decoded.raw"), rowBytes);
        ASSERT_EQ(expected.size(), rowBytes * height);

        CTexture texture;
        texture.Load(Path(c.file).c_str());
        ASSERT_NE(texture.pixels, nullptr);
        EXPECT_EQ(texture.sourceFormat, CTexture::kSourceTga);
        EXPECT_EQ(texture.tgaImageType, c.storedType);
        EXPECT_EQ(texture.bitsPerPixel, c.bitsPerPixel);
        EXPECT_EQ(texture.width, width);
        EXPECT_EQ(texture.height, height);
        EXPECT_EQ(Bytes(texture.pixels, texture.pixels + expected.size()), expected);
    }
}

TEST_F(TextureGl, PcxKindsWrittenByImageMagickMatchItsOwnDecoding)
{
    // ImageMagick stores lines as long as the image is wide; the format asks for an even length,
    // which the padded file of our own writer has, with ImageMagick decoding it for comparison.
    struct Case
    {
        const char* file;
        int width, lineBytes;
        const char* type; // null: our own writer's file
    } cases[] = {
        {"odd.pcx", 15, 15, "Palette"},
        {"padded.pcx", 15, 16, nullptr},
        {"square.pcx", 16, 16, "Palette"}, // a power-of-two size: the loaded pixels are the file's
    };
    const int height = 8;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        if (c.type)
        {
            Write("pattern.rgb", Pattern(c.width, height, 3));
            const std::string size = "-size " + std::to_string(c.width) + "x8 -depth 8 ";
            ASSERT_TRUE(Convert(size + "rgb:pattern.rgb -type " + c.type + " " + c.file));
        }
        else
        {
            Bytes indices(size_t(c.width) * height);
            for (size_t i = 0; i < indices.size(); ++i)
                indices[i] = (i * 37) & 0xff;
            Write(c.file, PaddedPcxOf(c.width, height, indices));
        }
        ASSERT_TRUE(Convert(std::string(c.file) + " -auto-orient -depth 8 rgb:decoded.raw"));
        const Bytes expected =
            Read("decoded.raw"); // PCX stores the top row first, as the raw output does
        ASSERT_EQ(expected.size(), size_t(c.width) * height * 3);
        const Bytes written = Read(c.file);
        ASSERT_GT(written.size(), 128u);
        ASSERT_EQ(written[65], 1);
        ASSERT_EQ(written[66] | written[67] << 8, c.lineBytes);

        // The decoded pixels before any rescaling, as RGBA.
        int x0, y0, x1, y1;
        unsigned char* palette = nullptr;
        unsigned char* indices =
            CTexture::ReadPcxFile(Path(c.file).c_str(), &x0, &y0, &x1, &y1, &palette);
        ASSERT_NE(indices, nullptr);
        int width = x1 - x0 + 1;
        int decodedHeight = y1 - y0 + 1;
        unsigned char* rgba = CTexture::ExpandPalette(indices, width, decodedHeight, palette);
        free(indices);
        free(palette);
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(width, c.width);
        ASSERT_EQ(decodedHeight, height);
        Bytes got;
        for (int i = 0; i < c.width * height; ++i)
            got.insert(got.end(), rgba + 4 * i, rgba + 4 * i + 3);
        free(rgba);
        EXPECT_EQ(got, expected);

        // The loader takes the same file, rescaled to the power of two at or below each side.
        CTexture texture;
        texture.Load(Path(c.file).c_str());
        ASSERT_NE(texture.pixels, nullptr);
        EXPECT_EQ(texture.sourceFormat, CTexture::kSourcePcx);
        EXPECT_EQ(texture.width, c.width);
        EXPECT_EQ(texture.potWidth, c.width == 16 ? 16 : 8);
        EXPECT_EQ(texture.potHeight, height);
        EXPECT_NE(texture.palette, nullptr);
        if (c.width == 16)
        {
            for (int i = 0; i < c.width * height; ++i)
                ASSERT_EQ(Bytes(texture.pixels + 4 * i, texture.pixels + 4 * i + 4),
                          (Bytes{expected[3 * i], expected[3 * i + 1], expected[3 * i + 2], 255}))
                    << i;
        }
    }
}

TEST_F(TextureGl, TrueColourPcxWrittenByImageMagickIsRefusedWithItsFix)
{
    Write("pattern.rgb", Pattern(16, 8, 3));
    ASSERT_TRUE(Convert("-size 16x8 -depth 8 rgb:pattern.rgb -type TrueColor true.pcx"));
    ASSERT_EQ(Read("true.pcx")[65], 3);
    CTexture texture;
    texture.width = 5;
    CCapturedStderr captured;
    texture.Load(Path("true.pcx").c_str());
    std::string said = captured.Text();
    EXPECT_EQ(texture.pixels, nullptr);
    EXPECT_EQ(texture.width, 5);
    EXPECT_EQ(said, "texture: " + Path("true.pcx") +
                        ": a true-colour PCX (3 planes) is not read; save it with a 256-colour "
                        "palette\n");
}
