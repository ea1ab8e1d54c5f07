// WebGluTest.cpp: the browser build's own gluLookAt, gluPerspective, gluScaleImage and
// gluBuild2DMipmaps against Mesa's GLU, case by case in the same context.
#include "platform/web/gl/WebGl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/gl.h"
#include "scene/Camera.h"

typedef std::array<double, 16> Matrix;
typedef std::vector<uint8_t> Bytes;

static const Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A rotation about a slanted axis and a move: a current matrix that mixes every column into the
// product, so a call that loads its matrix instead of multiplying shows.
static Matrix Prior()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(3, -2, 5);
    glRotated(30, 1, 2, 3);
    Matrix m;
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    glPopMatrix();
    return m;
}

// The matrix of `mode` that `call` leaves when the current matrix starts as `start`; the mode's
// matrix is put back afterwards.
static Matrix After(GLenum mode, const Matrix& start, const std::function<void()>& call)
{
    glMatrixMode(mode);
    glPushMatrix();
    glLoadMatrixd(start.data());
    call();
    Matrix m;
    glGetDoublev(mode == GL_PROJECTION ? GL_PROJECTION_MATRIX : GL_MODELVIEW_MATRIX, m.data());
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return m;
}

// Both sides keep their matrices in single precision: each entry may differ by a few roundings of
// the largest entry of its column (the products a column sums are at most that large, since the
// prior matrix is a rotation and a move).
static void ExpectSameMatrix(const Matrix& ours, const Matrix& mesa)
{
    for (int column = 0; column < 4; ++column)
    {
        double scale = 1;
        for (int row = 0; row < 4; ++row)
            scale = std::max(scale, std::fabs(mesa[column * 4 + row]));
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(ours[column * 4 + row], mesa[column * 4 + row], 16 * FLT_EPSILON * scale)
                << "row " << row << ", column " << column;
    }
}

TEST(WebGluLookAt, LeavesMesasMatrixForTheCamerasViews)
{
    // The camera's own views, its look-at arguments made by CCamera::Animate, which calls Mesa's.
    const struct
    {
        const char* what;
        float x, y, z, yaw, pitch;
    } cases[] = {
        {"the first frame, before the eye height is set", 0, 0, 0, 0, 0},
        {"the start, ten above the ground", 0, 67.25f, 0, 0, 0},
        {"standing on the diagonal", 2000, 91.5f, 2000, 225, 0},
        {"looking up as far as it goes", 6400, 120, 6400, 90, 60},
        {"looking down as far as it goes", 12750, 185, 12750, 359.9f, -60},
        {"off the grid, turned back", 1234.5f, 33.3f, -876.25f, -135, 12.5f},
    };
    for (const Matrix& start : {kIdentity, Prior()})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.what);
            CCamera camera;
            camera.position = CVector3(c.x, c.y, c.z);
            camera.yaw = c.yaw;
            camera.pitch = c.pitch;
            const Matrix mesa = After(GL_MODELVIEW, start, [&] { camera.Animate(0); });
            const CVector3 eye = camera.position, centre = camera.lookAt;
            const Matrix ours = After(
                GL_MODELVIEW, start,
                [&] { WebGluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, 0, 1, 0); });
            ExpectSameMatrix(ours, mesa);
        }
}

TEST(WebGluLookAt, LeavesMesasMatrixForOtherEyesCentresAndUps)
{
    const struct
    {
        const char* what;
        double eye[3], centre[3], up[3];
    } cases[] = {
        {"along -z from the origin", {0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"an up that is not of unit length", {1, 2, 3}, {4, 6, 3}, {0, 5, 0}},
        {"an up slanted toward the view", {10, 5, -3}, {0, 0, 0}, {1, 1, 0}},
        {"straight down, up along -z", {0, 10, 0}, {0, 0, 0}, {0, 0, -1}},
        {"a far eye and a near centre", {12750, 175, 12750}, {0.5, 0, 0.25}, {0, 1, 0}},
        {"an upside-down up", {-3, 4, 7}, {2, -1, 0}, {0, -1, 0}},
        {"centre on the eye: no direction", {1, 2, 3}, {1, 2, 3}, {0, 1, 0}},
        {"up along the view: no side", {0, 0, 0}, {0, 3, 0}, {0, 1, 0}},
    };
    for (const Matrix& start : {kIdentity, Prior()})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.what);
            const Matrix mesa =
                After(GL_MODELVIEW, start,
                      [&]
                      {
                          gluLookAt(c.eye[0], c.eye[1], c.eye[2], c.centre[0], c.centre[1],
                                    c.centre[2], c.up[0], c.up[1], c.up[2]);
                      });
            const Matrix ours =
                After(GL_MODELVIEW, start,
                      [&]
                      {
                          WebGluLookAt(c.eye[0], c.eye[1], c.eye[2], c.centre[0], c.centre[1],
                                       c.centre[2], c.up[0], c.up[1], c.up[2]);
                      });
            ExpectSameMatrix(ours, mesa);
        }
}

TEST(WebGluPerspective, LeavesMesasMatrix)
{
    const struct
    {
        const char* what;
        double fovy, aspect, zNear, zFar;
    } cases[] = {
        {"the window's projection", 54, 800.0 / 600.0, 0.1f, 200},
        {"a squashed window", 54, 800, 0.1f, 200},
        {"a tall window", 54, 0.25, 0.1f, 200},
        {"a right angle, square", 90, 1, 1, 100},
        {"narrow and deep", 1, 1.5, 0.01, 10000},
        {"nearly flat", 179, 2.5, 5, 6},
        {"a straight angle: cotangent about 0", 180, 1, 1, 10},
        {"a negative aspect", 60, -4.0 / 3.0, 0.5, 50},
        {"near beyond far", 45, 1, 200, 0.1},
        {"a negative near", 45, 1, -1, 1},
    };
    for (const Matrix& start : {kIdentity, Prior()})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.what);
            const Matrix mesa = After(GL_PROJECTION, start,
                                      [&] { gluPerspective(c.fovy, c.aspect, c.zNear, c.zFar); });
            const Matrix ours =
                After(GL_PROJECTION, start,
                      [&] { WebGluPerspective(c.fovy, c.aspect, c.zNear, c.zFar); });
            ExpectSameMatrix(ours, mesa);
        }
}

TEST(WebGluPerspective, DoesNothingForAZeroDepthRangeFieldOfViewOrAspect)
{
    const struct
    {
        const char* what;
        double fovy, aspect, zNear, zFar;
    } cases[] = {
        {"zero depth range", 54, 1.5, 10, 10},
        {"zero depth range at zero", 54, 1.5, 0, 0},
        {"zero field of view", 0, 1.5, 0.1, 200},
        {"zero aspect", 54, 0, 0.1, 200},
    };
    const Matrix start = Prior();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Matrix mesa =
            After(GL_PROJECTION, start, [&] { gluPerspective(c.fovy, c.aspect, c.zNear, c.zFar); });
        const Matrix ours = After(GL_PROJECTION, start,
                                  [&] { WebGluPerspective(c.fovy, c.aspect, c.zNear, c.zFar); });
        EXPECT_EQ(mesa, start) << "Mesa's leaves the matrix as it was too";
        EXPECT_EQ(ours, start);
    }
}

// Sets the pack and unpack alignments for one case and puts the defaults back at the end.
class Alignments
{
  public:
    Alignments(int unpack, int pack)
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
        glPixelStorei(GL_PACK_ALIGNMENT, pack);
    }
    ~Alignments()
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
    }
};

// The cases below give the layout of their images as numbers written out, not worked out by the
// code under test's rules: the components of a pixel of each format, as OpenGL's own table of pixel
// formats has them (RGBA 4, RGB 3, luminance and alpha 2, luminance or alpha alone 1), and the
// bytes from one row to the next, a row's bytes rounded up to the alignment.

// An image of noise inside a one-pixel border of a single colour, rows `stride` bytes apart. Noise
// shows any sample taken from the wrong place. The border is there because GLU's filter, when it
// enlarges, reads past the image's edge round to the far side, where ours repeats the edge pixel;
// with a border of one colour both read the same.
static Bytes NoiseImage(int width, int height, int components, size_t stride)
{
    Bytes image(stride * height, 0xEE);
    uint32_t state = 12345u + uint32_t(width) * 31u + uint32_t(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * components; ++x)
        {
            state = state * 1664525u + 1013904223u;
            const bool border =
                y == 0 || y == height - 1 || x < components || x >= (width - 1) * components;
            image[y * stride + x] = border ? uint8_t(90 + 40 * (x % components)) : state >> 24;
        }
    return image;
}

// An image of one colour, rows `stride` bytes apart (the padding another value).
static Bytes UniformImage(int width, int height, int components, size_t stride)
{
    Bytes image(stride * height, 0xEE);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * components; ++x)
            image[y * stride + x] = uint8_t(201 - 50 * (x % components));
    return image;
}

// The pixels of an image of rows `stride` apart, without the padding between rows.
static Bytes Tight(const Bytes& image, int width, int height, int components, size_t stride)
{
    Bytes out;
    for (int y = 0; y < height; ++y)
        out.insert(out.end(), image.begin() + y * stride,
                   image.begin() + y * stride + size_t(width) * components);
    return out;
}

// The largest difference between two images of the same size, per byte.
static int MaxDifference(const Bytes& a, const Bytes& b)
{
    EXPECT_EQ(a.size(), b.size());
    int most = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
}

struct ScaleCase
{
    const char* what;
    GLenum format;
    int components;
    int wIn, hIn, wOut, hOut;
    int unpack, pack;           // alignments
    size_t strideIn, strideOut; // bytes from row to row under them
};

// Scales the same image with Mesa's GLU and ours; returns both outputs without row padding, and
// checks that ours writes nothing past its last row.
static void ScaleBoth(const ScaleCase& c, const Bytes& in, Bytes* mesa, Bytes* ours)
{
    const int n = c.components;
    const size_t stride = c.strideOut;
    Alignments alignments(c.unpack, c.pack);
    Bytes outMesa(stride * c.hOut), outOurs(stride * c.hOut + 16, 0xA5);
    EXPECT_EQ(gluScaleImage(c.format, c.wIn, c.hIn, GL_UNSIGNED_BYTE, in.data(), c.wOut, c.hOut,
                            GL_UNSIGNED_BYTE, outMesa.data()),
              0);
    EXPECT_EQ(WebGluScaleImage(c.format, c.wIn, c.hIn, GL_UNSIGNED_BYTE, in.data(), c.wOut, c.hOut,
                               GL_UNSIGNED_BYTE, outOurs.data()),
              0);
    EXPECT_TRUE(std::all_of(outOurs.end() - 16, outOurs.end(), [](uint8_t b) { return b == 0xA5; }))
        << "written past the last row";
    *mesa = Tight(outMesa, c.wOut, c.hOut, n, stride);
    *ours = Tight(outOurs, c.wOut, c.hOut, n, stride);
}

static const ScaleCase kScaleCases[] = {
    {"a soldier skin, 320 x 200 down to 256 x 128", GL_RGBA, 4, 320, 200, 256, 128, 4, 4, 1280,
     1024},
    {"300 x 200 down to 256 x 128", GL_RGBA, 4, 300, 200, 256, 128, 4, 4, 1200, 1024},
    {"a brute skin, halved", GL_RGBA, 4, 256, 256, 128, 128, 4, 4, 1024, 512},
    {"256 x 128 halved, RGB", GL_RGB, 3, 256, 128, 128, 64, 4, 4, 768, 384},
    {"enlarged, odd to power of two", GL_RGB, 3, 13, 7, 64, 32, 4, 4, 40, 192},
    {"enlarged by a little", GL_RGBA, 4, 200, 120, 256, 128, 4, 4, 800, 1024},
    {"shrunk to odd sizes, rows padded", GL_RGB, 3, 64, 32, 13, 7, 4, 4, 192, 40},
    {"wider and shorter", GL_LUMINANCE, 1, 256, 256, 512, 128, 1, 1, 256, 512},
    {"odd widths under alignment 8 and 2", GL_RGB, 3, 7, 9, 11, 13, 8, 2, 24, 34},
    {"luminance and alpha, odd rows", GL_LUMINANCE_ALPHA, 2, 5, 5, 3, 3, 4, 4, 12, 8},
    {"alpha, unpadded", GL_ALPHA, 1, 33, 17, 16, 16, 1, 1, 33, 16},
    {"one pixel to many", GL_RGB, 3, 1, 1, 4, 4, 4, 4, 4, 12},
    {"many pixels to one", GL_RGBA, 4, 4, 4, 1, 1, 4, 4, 16, 4},
};

TEST(WebGluScaleImage, MatchesMesaWithinOneLevelPerChannel)
{
    // Both filters average the source over the same footprint at the same sample centres (the
    // whole span when shrinking, one source pixel wide when enlarging); GLU truncates the average
    // where ours rounds it, so the two are at most one level apart.
    for (const ScaleCase& c : kScaleCases)
    {
        SCOPED_TRACE(c.what);
        const Bytes in = NoiseImage(c.wIn, c.hIn, c.components, c.strideIn);
        Bytes mesa, ours;
        ScaleBoth(c, in, &mesa, &ours);
        EXPECT_LE(MaxDifference(ours, mesa), 1);
    }
}

TEST(WebGluScaleImage, AgreesExactlyOnAUniformImageAndAnUnchangedSize)
{
    for (const ScaleCase& c : kScaleCases)
    {
        SCOPED_TRACE(c.what);
        const int n = c.components;
        Bytes mesa, ours;
        ScaleBoth(c, UniformImage(c.wIn, c.hIn, n, c.strideIn), &mesa, &ours);
        EXPECT_EQ(ours, mesa);
        EXPECT_EQ(ours, UniformImage(c.wOut, c.hOut, n, size_t(c.wOut) * n))
            << "every pixel the image's colour";

        // Out as in, under the same alignment.
        const ScaleCase same = {c.what, c.format, n,        c.wIn,      c.hIn,     c.wIn,
                                c.hIn,  c.unpack, c.unpack, c.strideIn, c.strideIn};
        const Bytes noise = NoiseImage(c.wIn, c.hIn, n, c.strideIn);
        ScaleBoth(same, noise, &mesa, &ours);
        EXPECT_EQ(ours, mesa);
        EXPECT_EQ(ours, Tight(noise, c.wIn, c.hIn, n, c.strideIn)) << "a copy";
    }
}

TEST(WebGluScaleImage, ErrorsAsMesas)
{
    const GLenum ub = GL_UNSIGNED_BYTE;
    const struct
    {
        const char* what;
        GLenum format;
        int wIn, hIn;
        GLenum typeIn;
        int wOut, hOut;
        GLenum typeOut;
    } cases[] = {
        {"negative width in", GL_RGB, -1, 4, ub, 4, 4, ub},
        {"negative height in", GL_RGB, 4, -1, ub, 4, 4, ub},
        {"negative width out", GL_RGBA, 4, 4, ub, -2, 4, ub},
        {"negative height out", GL_RGBA, 4, 4, ub, 4, -2, ub},
        {"not a format", GL_TEXTURE_2D, 4, 4, ub, 4, 4, ub},
        {"not a type in", GL_RGB, 4, 4, GL_TEXTURE_2D, 4, 4, ub},
        {"not a type out", GL_RGB, 4, 4, ub, 4, 4, GL_TEXTURE_2D},
        {"a zero size: nothing to do", GL_RGB, 0, 4, ub, 4, 4, ub},
        {"a zero size out: nothing to do", GL_RGB, 4, 4, ub, 4, 0, ub},
        {"a zero size before a negative one", GL_RGB, 0, -1, ub, 4, 4, ub},
        {"a zero size before a bad format", GL_TEXTURE_2D, 4, 4, ub, 0, 4, ub},
        {"a negative size before a bad format", GL_TEXTURE_2D, -1, 4, ub, 4, 4, ub},
        {"a negative size before a bad type", GL_RGB, 4, 4, ub, 4, -1, GL_TEXTURE_2D},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        uint8_t in[64] = {}, outMesa[64] = {}, outOurs[64] = {};
        const GLint mesa =
            gluScaleImage(c.format, c.wIn, c.hIn, c.typeIn, in, c.wOut, c.hOut, c.typeOut, outMesa);
        const GLint ours = WebGluScaleImage(c.format, c.wIn, c.hIn, c.typeIn, in, c.wOut, c.hOut,
                                            c.typeOut, outOurs);
        EXPECT_EQ(ours, mesa);
        EXPECT_TRUE(std::all_of(outOurs, outOurs + 64, [](uint8_t b) { return b == 0; }))
            << "nothing written";
    }
}

TEST(WebGluScaleImage, RefusesFormatsAndTypesItCannotRead)
{
    // GLU converts these; ours reads unsigned bytes of the formats the system uses only, and must
    // not read other data as if it were such bytes.
    const struct
    {
        const char* what;
        GLenum format, typeIn, typeOut;
    } cases[] = {
        {"floats in", GL_RGB, GL_FLOAT, GL_UNSIGNED_BYTE},
        {"shorts out", GL_RGBA, GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT},
        {"bitmap", GL_LUMINANCE, GL_BITMAP, GL_UNSIGNED_BYTE},
        {"red alone", GL_RED, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE},
        {"blue first", GL_BGRA, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        uint8_t in[64] = {}, out[64] = {};
        EXPECT_EQ(WebGluScaleImage(c.format, 2, 2, c.typeIn, in, 2, 2, c.typeOut, out),
                  GLU_INVALID_ENUM);
        EXPECT_TRUE(std::all_of(out, out + 64, [](uint8_t b) { return b == 0; }));
    }
}

// One level of a texture as GL holds it.
struct Level
{
    GLint width = 0, height = 0;
    GLint sizes[5] = {}; // red, green, blue, alpha, luminance bits
    Bytes pixels;        // read back in the upload's format, rows unpadded
};

// Every level of the bound texture, read back in `format` of `components` a pixel.
static std::vector<Level> Levels(GLenum format, int components)
{
    const GLenum sizeNames[5] = {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE,
                                 GL_TEXTURE_ALPHA_SIZE, GL_TEXTURE_LUMINANCE_SIZE};
    std::vector<Level> levels;
    for (int lod = 0; lod < 20; ++lod)
    {
        Level level;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, lod, GL_TEXTURE_WIDTH, &level.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, lod, GL_TEXTURE_HEIGHT, &level.height);
        if (level.width == 0)
            break;
        for (int i = 0; i < 5; ++i)
            glGetTexLevelParameteriv(GL_TEXTURE_2D, lod, sizeNames[i], &level.sizes[i]);
        level.pixels.resize(size_t(level.width) * level.height * components);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, lod, format, GL_UNSIGNED_BYTE, level.pixels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        levels.push_back(level);
    }
    return levels;
}

// Builds mipmaps of `image` into a fresh texture with `build`, and reads every level back.
static std::vector<Level> Mipmapped(GLint internalFormat, int width, int height, GLenum format,
                                    int components, const Bytes& image,
                                    GLint (*build)(GLenum, GLint, GLsizei, GLsizei, GLenum, GLenum,
                                                   const void*))
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    EXPECT_EQ(
        build(GL_TEXTURE_2D, internalFormat, width, height, format, GL_UNSIGNED_BYTE, image.data()),
        0);
    std::vector<Level> levels = Levels(format, components);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return levels;
}

// Whether Mesa's first level is larger than the image along a side.
static bool GrowsToAPower(const std::vector<Level>& mesa, int width, int height)
{
    return !mesa.empty() && (mesa[0].width > width || mesa[0].height > height);
}

// Mesa's mipmaps of the image first scaled to the first level's size by Mesa's gluScaleImage. Where
// it enlarges, Mesa's gluBuild2DMipmaps has a filter of its own that loses rows (a 3 x 2 image of
// two equal rows comes back 4 x 2 with its second row black); ours enlarges as gluScaleImage does,
// which this reference does too, and then both only halve. The scaled image is handed on in rows
// without padding: from a 4 x 4 RGB image under the unpack alignment of 4, Mesa's first halving
// comes out with its rows shifted.
static std::vector<Level> MipmappedAfterScaling(GLint internalFormat, int width, int height,
                                                GLenum format, int components, const Bytes& image,
                                                int wOut, int hOut, int alignment)
{
    Bytes scaled(size_t(wOut) * hOut * components);
    Alignments alignments(alignment, 1);
    EXPECT_EQ(gluScaleImage(format, width, height, GL_UNSIGNED_BYTE, image.data(), wOut, hOut,
                            GL_UNSIGNED_BYTE, scaled.data()),
              0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<Level> levels =
        Mipmapped(internalFormat, wOut, hOut, format, components, scaled, gluBuild2DMipmaps);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return levels;
}

TEST(WebGluBuild2DMipmaps, MakesMesasLevelsSizesAndPixels)
{
    const struct
    {
        const char* what;
        GLint internalFormat;
        GLenum format;
        int components;
        int width, height, unpack;
        size_t stride; // bytes from row to row under the unpack alignment
    } cases[] = {
        {"the ground, 256 x 256 RGB", GL_RGB, GL_RGB, 3, 256, 256, 4, 768},
        {"a skin, 256 x 128 RGBA", GL_RGBA, GL_RGBA, 4, 256, 128, 4, 1024},
        {"300 x 200, GL 1.0's four components", 4, GL_RGBA, 4, 300, 200, 4, 1200},
        {"odd RGB rows, GL 1.0's three components", 3, GL_RGB, 3, 5, 3, 4, 16},
        {"just under one and a half times a power", GL_RGB, GL_RGB, 3, 47, 95, 1, 141},
        {"one and a half times a power", GL_LUMINANCE, GL_LUMINANCE, 1, 48, 96, 4, 48},
        {"one pixel", GL_LUMINANCE, GL_LUMINANCE, 1, 1, 1, 4, 4},
        {"a column", GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, 2, 1, 64, 2, 2},
        {"a long row", GL_ALPHA, GL_ALPHA, 1, 3000, 10, 8, 3000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        glPixelStorei(GL_UNPACK_ALIGNMENT, c.unpack);
        const Bytes image = NoiseImage(c.width, c.height, c.components, c.stride);
        const std::vector<Level> mesa = Mipmapped(c.internalFormat, c.width, c.height, c.format,
                                                  c.components, image, gluBuild2DMipmaps);
        const std::vector<Level> ours = Mipmapped(c.internalFormat, c.width, c.height, c.format,
                                                  c.components, image, WebGluBuild2DMipmaps);
        GLint unpack = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
        EXPECT_EQ(unpack, c.unpack) << "the unpack alignment put back";
        const std::vector<Level> reference =
            GrowsToAPower(mesa, c.width, c.height)
                ? MipmappedAfterScaling(c.internalFormat, c.width, c.height, c.format, c.components,
                                        image, mesa[0].width, mesa[0].height, c.unpack)
                : mesa;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

        ASSERT_EQ(ours.size(), mesa.size()) << "levels down to 1 x 1";
        ASSERT_FALSE(mesa.empty());
        EXPECT_EQ(mesa.back().width * mesa.back().height, 1);
        for (size_t lod = 0; lod < mesa.size(); ++lod)
        {
            SCOPED_TRACE("level " + std::to_string(lod));
            EXPECT_EQ(ours[lod].width, mesa[lod].width);
            EXPECT_EQ(ours[lod].height, mesa[lod].height);
            if (ours[lod].pixels.size() != mesa[lod].pixels.size())
                continue;
            EXPECT_TRUE(std::equal(ours[lod].sizes, ours[lod].sizes + 5, mesa[lod].sizes))
                << "the same components";
            // Level 0 as the scaled image (within one level, see WebGluScaleImage); each halving
            // averages values within the bound so far, and the two roundings add at most one.
            EXPECT_LE(MaxDifference(ours[lod].pixels, reference[lod].pixels), 1 + int(lod));
        }
    }
}

TEST(WebGluBuild2DMipmaps, ErrorsAsMesas)
{
    const Bytes image(64, 7);
    const struct
    {
        const char* what;
        GLenum target;
        GLint internalFormat;
        int width, height;
        GLenum format, type;
    } cases[] = {
        {"zero width", GL_TEXTURE_2D, GL_RGB, 0, 4, GL_RGB, GL_UNSIGNED_BYTE},
        {"negative height", GL_TEXTURE_2D, GL_RGB, 4, -1, GL_RGB, GL_UNSIGNED_BYTE},
        {"not a format", GL_TEXTURE_2D, GL_RGB, 4, 4, GL_TEXTURE_2D, GL_UNSIGNED_BYTE},
        {"not a type", GL_TEXTURE_2D, GL_RGB, 4, 4, GL_RGB, GL_TEXTURE_2D},
        {"a zero size before a bad format", GL_TEXTURE_2D, GL_RGB, 0, 4, GL_TEXTURE_2D,
         GL_UNSIGNED_BYTE},
        {"not an internal format: GL's error", GL_TEXTURE_2D, 5, 4, 4, GL_RGB, GL_UNSIGNED_BYTE},
        {"no internal format: GL's error", GL_TEXTURE_2D, 0, 4, 4, GL_RGB, GL_UNSIGNED_BYTE},
        {"not a 2D target: GL's error", GL_TEXTURE_1D, GL_RGB, 4, 4, GL_RGB, GL_UNSIGNED_BYTE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        const GLint mesa = gluBuild2DMipmaps(c.target, c.internalFormat, c.width, c.height,
                                             c.format, c.type, image.data());
        const GLenum mesaError = glGetError();
        const GLint ours = WebGluBuild2DMipmaps(c.target, c.internalFormat, c.width, c.height,
                                                c.format, c.type, image.data());
        const GLenum ourError = glGetError();
        EXPECT_EQ(ours, mesa);
        EXPECT_EQ(ourError, mesaError);
        glDeleteTextures(1, &texture);
    }
}
