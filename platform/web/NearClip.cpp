// NearClip.cpp: immediate-mode triangles cut at the near plane before the browser's renderer sees
// them. The software WebGL renderer interpolates a triangle's texture coordinates and fog from its
// three original corners even when it clips the triangle; a corner at or near the plane of the eye
// (w about 0) makes those interpolants infinite or imprecise, and the whole triangle comes out in
// one flat colour. The camera standing exactly over a grid vertex puts whole rows of ground corners
// there. Cutting such triangles here leaves the renderer only corners on or in front of the near
// plane, whose w is at least the near distance.
#include <GL/gl.h>

#include <array>
#include <vector>

#include "platform/WebGl.h"

#undef glBegin
#undef glEnd
#undef glTexCoord2f
#undef glVertex3f
#undef glVertex3fv

// One corner as the system gave it, and its signed distance in front of the near plane (clip z +
// w).
struct Corner
{
    float position[3];
    float texCoord[2];
    float distance;
};

// The primitive being gathered between WebGlBegin and WebGlEnd.
struct Primitive
{
    GLenum mode = 0;
    bool gathering = false;
    bool textured = false; // a texture coordinate was given in this primitive
    float texCoord[2] = {0, 0};
    std::vector<Corner> corners;
};

static Primitive current;

// Clip z + w of an object-space point under the product of projection and model-view
// (column-major).
static float NearDistance(const std::array<float, 16>& m, const float p[3])
{
    float z = m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14];
    float w = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15];
    return z + w;
}

// Projection times model-view, as the emulation holds them now.
static std::array<float, 16> ClipMatrix()
{
    float model[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, model);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    std::array<float, 16> out{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                out[column * 4 + row] += projection[k * 4 + row] * model[column * 4 + k];
    return out;
}

static void Emit(const Corner& corner, bool textured)
{
    if (textured)
        glTexCoord2f(corner.texCoord[0], corner.texCoord[1]);
    glVertex3fv(corner.position);
}

// The point of edge a-b on the near plane; everything the corner carries is linear along the edge.
static Corner OnPlane(const Corner& a, const Corner& b)
{
    float t = a.distance / (a.distance - b.distance);
    Corner out;
    for (int i = 0; i < 3; ++i)
        out.position[i] = a.position[i] + t * (b.position[i] - a.position[i]);
    for (int i = 0; i < 2; ++i)
        out.texCoord[i] = a.texCoord[i] + t * (b.texCoord[i] - a.texCoord[i]);
    out.distance = 0;
    return out;
}

// One triangle as triangles: unchanged when wholly in front of the near plane, dropped when wholly
// behind it, otherwise the part in front, in the same winding.
static void EmitTriangle(const Corner& a, const Corner& b, const Corner& c, bool textured)
{
    const Corner* in[3] = {&a, &b, &c};
    if (a.distance >= 0 && b.distance >= 0 && c.distance >= 0)
    {
        for (const Corner* corner : in)
            Emit(*corner, textured);
        return;
    }
    Corner kept[4];
    int count = 0;
    for (int i = 0; i < 3; ++i)
    {
        const Corner& from = *in[i];
        const Corner& to = *in[(i + 1) % 3];
        if (from.distance >= 0)
            kept[count++] = from;
        if ((from.distance >= 0) != (to.distance >= 0))
            kept[count++] = OnPlane(from, to);
    }
    for (int i = 1; i + 1 < count; ++i)
    {
        Emit(kept[0], textured);
        Emit(kept[i], textured);
        Emit(kept[i + 1], textured);
    }
}

// The gathered triangles or strip as clipped triangles; strip triangles keep the strip's winding.
static void EmitClipped(const Primitive& primitive)
{
    const std::vector<Corner>& v = primitive.corners;
    glBegin(GL_TRIANGLES);
    if (primitive.mode == GL_TRIANGLES)
        for (size_t i = 0; i + 2 < v.size(); i += 3)
            EmitTriangle(v[i], v[i + 1], v[i + 2], primitive.textured);
    else
        for (size_t i = 0; i + 2 < v.size(); ++i)
            if (i % 2 == 0)
                EmitTriangle(v[i], v[i + 1], v[i + 2], primitive.textured);
            else
                EmitTriangle(v[i + 1], v[i], v[i + 2], primitive.textured);
    glEnd();
}

// The gathered primitive as it was given.
static void EmitUnchanged(const Primitive& primitive)
{
    glBegin(primitive.mode);
    for (const Corner& corner : primitive.corners)
        Emit(corner, primitive.textured);
    glEnd();
}

void WebGlBegin(GLenum mode)
{
    if (mode != GL_TRIANGLES && mode != GL_TRIANGLE_STRIP)
    {
        glBegin(mode);
        return;
    }
    current.mode = mode;
    current.gathering = true;
    current.textured = false;
    current.corners.clear();
}

void WebGlEnd()
{
    if (!current.gathering)
    {
        glEnd();
        return;
    }
    current.gathering = false;
    if (current.corners.empty())
        return;
    const std::array<float, 16> clip = ClipMatrix();
    bool crosses = false;
    for (Corner& corner : current.corners)
    {
        corner.distance = NearDistance(clip, corner.position);
        crosses = crosses || corner.distance < 0;
    }
    if (crosses)
        EmitClipped(current);
    else
        EmitUnchanged(current);
}

void WebGlTexCoord2f(GLfloat s, GLfloat t)
{
    if (!current.gathering)
    {
        glTexCoord2f(s, t);
        return;
    }
    current.textured = true;
    current.texCoord[0] = s;
    current.texCoord[1] = t;
}

void WebGlVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (!current.gathering)
    {
        glVertex3f(x, y, z);
        return;
    }
    Corner corner{{x, y, z}, {current.texCoord[0], current.texCoord[1]}, 0};
    current.corners.push_back(corner);
}

void WebGlVertex3fv(const GLfloat* v)
{
    WebGlVertex3f(v[0], v[1], v[2]);
}
