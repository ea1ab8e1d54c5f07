// Glu.cpp: the GLU calls the system uses, made here for the browser build (its emulation lacks or
// breaks them), and the GL calls its OpenGL 1.1 emulation refuses or mistakes. Plain C++ over
// OpenGL 1.1, so it builds natively too.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/web/gl/WebGl.h"

#undef glHint
#undef glNormal3f
#undef glTexParameteri

void WebGlHint(GLenum target, GLenum mode)
{
    if (target == GL_FOG_HINT || target == GL_PERSPECTIVE_CORRECTION_HINT)
        return;
    glHint(target, mode);
}

void WebGlNormal3f(GLfloat, GLfloat, GLfloat) {}

void WebGlTexParameteri(GLenum target, GLenum name, GLint value)
{
    bool wrap = name == GL_TEXTURE_WRAP_S || name == GL_TEXTURE_WRAP_T;
    glTexParameteri(target, name, wrap && value == GL_CLAMP ? GL_CLAMP_TO_EDGE : value);
}

static void Normalize(float v[3])
{
    float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0.0f)
        return;
    for (int i = 0; i < 3; ++i)
        v[i] /= length;
}

static void Cross(const float a[3], const float b[3], float out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

void WebGluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
                  GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ)
{
    float forward[3] = {float(centerX - eyeX), float(centerY - eyeY), float(centerZ - eyeZ)};
    float up[3] = {float(upX), float(upY), float(upZ)};
    Normalize(forward);
    float side[3], trueUp[3];
    Cross(forward, up, side);
    Normalize(side);
    Cross(side, forward, trueUp);
    // Rows side, up and -forward, stored column by column.
    const GLfloat m[16] = {side[0], trueUp[0], -forward[0], 0, side[1], trueUp[1], -forward[1], 0,
                           side[2], trueUp[2], -forward[2], 0, 0,       0,         0,           1};
    glMultMatrixf(m);
    glTranslatef(float(-eyeX), float(-eyeY), float(-eyeZ));
}

void WebGluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    double radians = fovy / 2 * M_PI / 180;
    double depth = zFar - zNear;
    double sine = std::sin(radians);
    if (depth == 0 || sine == 0 || aspect == 0)
        return;
    double cotangent = std::cos(radians) / sine;
    const GLfloat m[16] = {float(cotangent / aspect),
                           0,
                           0,
                           0,
                           0,
                           float(cotangent),
                           0,
                           0,
                           0,
                           0,
                           float(-(zFar + zNear) / depth),
                           -1,
                           0,
                           0,
                           float(-2 * zNear * zFar / depth),
                           0};
    glMultMatrixf(m);
}

// Bytes a pixel of the format has in unsigned bytes; 0 for formats GLU does not take.
static int Components(GLenum format)
{
    switch (format)
    {
    case GL_RGBA:
        return 4;
    case GL_RGB:
        return 3;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_LUMINANCE:
    case GL_ALPHA:
        return 1;
    default:
        return 0;
    }
}

// The bytes from one row to the next under a pack or unpack alignment.
static size_t RowStride(int width, int components, GLenum alignmentName)
{
    GLint alignment = 4;
    glGetIntegerv(alignmentName, &alignment);
    if (alignment != 1 && alignment != 2 && alignment != 4 && alignment != 8)
        alignment = 4;
    size_t bytes = size_t(width) * size_t(components);
    return (bytes + alignment - 1) / size_t(alignment) * size_t(alignment);
}

// One axis of a box filter: the source span [low, high) of output sample `i`; shrinking covers the
// whole span of source pixels, enlarging one source pixel's width around the sample.
static void Span(int i, int sizeIn, int sizeOut, double* low, double* high)
{
    double scale = double(sizeIn) / sizeOut;
    double centre = scale * (i + 0.5);
    double half = sizeIn > sizeOut ? scale / 2 : 0.5;
    *low = centre - half;
    *high = centre + half;
}

// The source pixels [first, last] a span touches and the weight of each, clamped to the image's
// edge.
static void Weights(double low, double high, int size, std::vector<std::pair<int, double>>* out)
{
    out->clear();
    for (int p = int(std::floor(low)); p < high; ++p)
    {
        double weight = std::min(high, double(p + 1)) - std::max(low, double(p));
        if (weight > 0)
            out->push_back({std::clamp(p, 0, size - 1), weight});
    }
}

// Scales tightly known rows by an area-weighted box filter.
static void ScaleBox(const uint8_t* in, int wIn, int hIn, size_t inStride, uint8_t* out, int wOut,
                     int hOut, size_t outStride, int components)
{
    std::vector<std::vector<std::pair<int, double>>> columns(wOut);
    for (int x = 0; x < wOut; ++x)
    {
        double low, high;
        Span(x, wIn, wOut, &low, &high);
        Weights(low, high, wIn, &columns[x]);
    }
    std::vector<std::pair<int, double>> rows;
    for (int y = 0; y < hOut; ++y)
    {
        double low, high;
        Span(y, hIn, hOut, &low, &high);
        Weights(low, high, hIn, &rows);
        for (int x = 0; x < wOut; ++x)
            for (int c = 0; c < components; ++c)
            {
                double total = 0, area = 0;
                for (const auto& row : rows)
                    for (const auto& column : columns[x])
                    {
                        double weight = row.second * column.second;
                        total += weight * in[size_t(row.first) * inStride +
                                             size_t(column.first) * components + c];
                        area += weight;
                    }
                out[size_t(y) * outStride + size_t(x) * components + c] =
                    uint8_t(total / area + 0.5);
            }
    }
}

GLint WebGluScaleImage(GLenum format, GLsizei wIn, GLsizei hIn, GLenum typeIn, const void* dataIn,
                       GLsizei wOut, GLsizei hOut, GLenum typeOut, GLvoid* dataOut)
{
    // GLU's order: an empty image is no error whatever else is wrong, then sizes, then enums.
    if (wIn == 0 || hIn == 0 || wOut == 0 || hOut == 0)
        return 0;
    if (wIn < 0 || hIn < 0 || wOut < 0 || hOut < 0)
        return GLU_INVALID_VALUE;
    int components = Components(format);
    if (components == 0 || typeIn != GL_UNSIGNED_BYTE || typeOut != GL_UNSIGNED_BYTE)
        return GLU_INVALID_ENUM;
    ScaleBox(static_cast<const uint8_t*>(dataIn), wIn, hIn,
             RowStride(wIn, components, GL_UNPACK_ALIGNMENT), static_cast<uint8_t*>(dataOut), wOut,
             hOut, RowStride(wOut, components, GL_PACK_ALIGNMENT), components);
    return 0;
}

// The power of two nearest the size, as GLU chooses it (from one and a half times a power up, the
// next), within the texture size limit.
static int PowerOfTwoSize(int size)
{
    GLint limit = 2048;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    int power = 1;
    while (power * 2 <= size && power * 2 <= limit)
        power *= 2;
    if (2 * int64_t(size) >= 3 * int64_t(power) && power * 2 <= limit)
        power *= 2;
    return power;
}

GLint WebGluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height,
                           GLenum format, GLenum type, const void* data)
{
    int components = Components(format);
    if (components == 0 || type != GL_UNSIGNED_BYTE)
        return GLU_INVALID_ENUM;
    if (width < 1 || height < 1 || !data)
        return GLU_INVALID_VALUE;
    // WebGL takes only the format itself as the internal format; GL 1.0's component counts mean the
    // same.
    if (internalFormat >= 1 && internalFormat <= 4)
        internalFormat = static_cast<GLint>(format);
    int w = PowerOfTwoSize(width), h = PowerOfTwoSize(height);
    std::vector<uint8_t> level(size_t(w) * size_t(h) * components);
    ScaleBox(static_cast<const uint8_t*>(data), width, height,
             RowStride(width, components, GL_UNPACK_ALIGNMENT), level.data(), w, h,
             size_t(w) * components, components);
    GLint savedAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int lod = 0;; ++lod)
    {
        glTexImage2D(target, lod, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, level.data());
        if (w == 1 && h == 1)
            break;
        int nextW = std::max(1, w / 2), nextH = std::max(1, h / 2);
        std::vector<uint8_t> next(size_t(nextW) * size_t(nextH) * components);
        ScaleBox(level.data(), w, h, size_t(w) * components, next.data(), nextW, nextH,
                 size_t(nextW) * components, components);
        level.swap(next);
        w = nextW;
        h = nextH;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
    return 0;
}
