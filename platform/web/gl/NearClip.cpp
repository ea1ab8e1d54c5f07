// NearClip.cpp: immediate-mode triangles culled to the view and cut at the near plane before the
// browser's renderer sees them. The engine sends every ground cell within its view distance, 80
// cells each way, while the far plane lies four cells from the eye: nearly all of its triangles lie
// wholly outside the view volume, and handing them to the emulation one corner at a time costs the
// page's main thread a large share of its frame. Such triangles are dropped here (a strip keeps its
// runs that can show, joined into one strip), and what is left reaches the renderer unchanged, so
// the picture is the same.
// The software WebGL renderer also interpolates a triangle's texture coordinates and fog from its
// three original corners even when it clips the triangle; a corner at or near the plane of the eye
// (w about 0) makes those interpolants infinite or imprecise, and the whole triangle comes out in
// one flat colour (or its texture swims as the camera moves). The camera standing exactly over a
// grid vertex puts whole rows of ground corners there. Such triangles are cut here at the near
// plane and at a guard band around the view, so that every corner the renderer gets has a w of at
// least the near distance and a screen position not far outside the view.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/web/gl/WebGl.h"

#undef glBegin
#undef glEnd
#undef glTexCoord2f
#undef glVertex3f
#undef glVertex3fv

// One corner as the system gave it, its signed distance in front of the near plane (clip z + w) and
// the sides of the view volume it lies beyond.
struct Corner
{
    float position[3];
    float texCoord[2];
    float clip[4];    // clip-space x, y, z, w
    float distance;   // clip z + w
    unsigned outside; // a bit for each side of the view volume the corner is beyond (OutsideBits)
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

// Whether triangles wholly outside the view are dropped (WebGlCullToView).
static bool cullToView = true;

// How far beyond a side of the view volume a corner must lie to count as outside it, as a share of
// the size of its coordinates: the renderer projects the corners again with other rounding, so a
// triangle is dropped only when it lies outside by far more than both roundings could move it (the
// float product is good to about 1e-6), and it then covers no pixel there either.
static const float outsideSlack = 1e-4f;

// The sides of the view volume (-w <= x, y, z <= w) a clip-space point lies beyond, a bit each:
// left, right, bottom, top, near, far.
static unsigned OutsideBits(const float clip[4])
{
    unsigned bits = 0;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float c = clip[axis], w = clip[3];
        const float slack = outsideSlack * (std::fabs(c) + std::fabs(w));
        if (c < -w - slack)
            bits |= 1u << (2 * axis);
        if (c > w + slack)
            bits |= 2u << (2 * axis);
    }
    return bits;
}

// The corner's clip-space position under the product of projection and model-view (column-major).
static void Project(const std::array<float, 16>& m, Corner* corner)
{
    const float* p = corner->position;
    for (int row = 0; row < 4; ++row)
        corner->clip[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    corner->distance = corner->clip[2] + corner->clip[3];
    corner->outside = OutsideBits(corner->clip);
}

// What becomes of one triangle: handed on as it is, cut at the near plane, or dropped because it
// lies wholly beyond one side of the view volume (all three corners beyond the same side), where no
// part of it can show.
enum class Fate
{
    kept,
    cut,
    dropped
};

// Whether triangle a-b-c lies wholly beyond one side of the view volume, where no part of it can
// show (and the cull is on).
static bool Beyond(const Corner& a, const Corner& b, const Corner& c)
{
    return cullToView && (a.outside & b.outside & c.outside) != 0;
}

static Fate FateOf(const Corner& a, const Corner& b, const Corner& c)
{
    if (Beyond(a, b, c))
        return Fate::dropped;
    if (a.distance < 0 || b.distance < 0 || c.distance < 0)
        return Fate::cut;
    return Fate::kept;
}

// How far the cut polygon may reach beyond the view's sides, in widths of half the view: far enough
// that the renderer's own clipping does the sides, near enough that no corner's screen position
// grows so large that the renderer's interpolation loses its precision.
static const float guardBand = 4;

// Signed distance of a clip-space point inside cutting plane `plane` (near, then the four guard
// sides).
static float Inside(const float clip[4], int plane)
{
    const float x = clip[0], y = clip[1], z = clip[2], w = clip[3];
    switch (plane)
    {
    case 0:
        return z + w;
    case 1:
        return guardBand * w + x;
    case 2:
        return guardBand * w - x;
    case 3:
        return guardBand * w + y;
    default:
        return guardBand * w - y;
    }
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

// The point a fraction t of the way from a to b; everything the corner carries is linear along it.
static Corner Between(const Corner& a, const Corner& b, float t)
{
    Corner out;
    for (int i = 0; i < 3; ++i)
        out.position[i] = a.position[i] + t * (b.position[i] - a.position[i]);
    for (int i = 0; i < 2; ++i)
        out.texCoord[i] = a.texCoord[i] + t * (b.texCoord[i] - a.texCoord[i]);
    for (int i = 0; i < 4; ++i)
        out.clip[i] = a.clip[i] + t * (b.clip[i] - a.clip[i]);
    out.distance = out.clip[2] + out.clip[3];
    out.outside = OutsideBits(out.clip);
    return out;
}

// The corners of a convex polygon on the inside of one cutting plane; returns their count.
static int CutPolygon(const Corner* in, int count, int plane, Corner* out)
{
    int kept = 0;
    for (int i = 0; i < count; ++i)
    {
        const Corner& from = in[i];
        const Corner& to = in[(i + 1) % count];
        float dFrom = Inside(from.clip, plane), dTo = Inside(to.clip, plane);
        if (dFrom >= 0)
            out[kept++] = from;
        if ((dFrom >= 0) != (dTo >= 0))
            out[kept++] = Between(from, to, dFrom / (dFrom - dTo));
    }
    return kept;
}

// Most corners a triangle cut by the five planes can have.
static const int maxCut = 8;

// The part of triangle a-b-c in front of the near plane and inside the guard band, as a convex
// polygon of 0 or 3 to 8 corners in the same winding; returns the count.
static int ClipTriangle(const Corner& a, const Corner& b, const Corner& c, Corner kept[maxCut])
{
    Corner scratch[maxCut];
    kept[0] = a;
    kept[1] = b;
    kept[2] = c;
    int count = 3;
    for (int plane = 0; plane < 5 && count >= 3; ++plane)
    {
        count = CutPolygon(kept, count, plane, scratch);
        std::copy(scratch, scratch + count, kept);
    }
    return count >= 3 ? count : 0;
}

// The gathered triangles that can show, those that reach behind the near plane cut at it.
static void EmitClippedTriangles(const std::vector<Corner>& v, bool textured)
{
    glBegin(GL_TRIANGLES);
    for (size_t i = 0; i + 2 < v.size(); i += 3)
    {
        const Fate fate = FateOf(v[i], v[i + 1], v[i + 2]);
        if (fate == Fate::dropped)
            continue;
        Corner kept[maxCut] = {v[i], v[i + 1], v[i + 2]};
        const int count = fate == Fate::cut ? ClipTriangle(v[i], v[i + 1], v[i + 2], kept) : 3;
        for (int k = 1; k + 1 < count; ++k)
        {
            // A cut polygon reaches into the guard band: a piece of it may lie beside the view.
            if (Beyond(kept[0], kept[k], kept[k + 1]))
                continue;
            Emit(kept[0], textured);
            Emit(kept[k], textured);
            Emit(kept[k + 1], textured);
        }
    }
    glEnd();
}

// A strip being handed on corner by corner: how many corners it has and the last of them.
struct StripOut
{
    bool textured;
    size_t count;
    Corner last;
};

static void Put(StripOut* out, const Corner& corner)
{
    Emit(corner, out->textured);
    out->last = corner;
    ++out->count;
}

// Starts a new piece of the strip at `first`, joined to what came before by repeated corners
// (triangles of no area, which draw nothing); the piece starts at a corner of the given parity, so
// that its first triangle keeps the winding it had (a strip's odd triangles are wound the other
// way).
static void StartPiece(StripOut* out, const Corner& first, size_t parity)
{
    if (out->count > 0)
    {
        const Corner last = out->last;
        Put(out, last);
        Put(out, first);
    }
    if (out->count % 2 != parity)
        Put(out, first);
}

// What becomes of strip triangle k (corners k, k + 1, k + 2); without the cut at the near plane,
// only whether it is dropped.
static Fate StripFate(const Corner* v, size_t k, bool cutAtNearPlane)
{
    const Fate fate = FateOf(v[k], v[k + 1], v[k + 2]);
    return fate == Fate::cut && !cutAtNearPlane ? Fate::kept : fate;
}

static void PutCut(StripOut* out, const Corner* v, size_t k);

// Hands on strip corners v[0 .. count) with only what can show: its runs of triangles that need
// no cut as they are, each run a piece joined to the one before; the triangles that reach behind
// the near plane cut at it (when asked) and joined in; those wholly outside the view left out.
static void PutStrip(StripOut* out, const Corner* v, size_t count, bool cutAtNearPlane)
{
    size_t k = 0;
    while (k + 2 < count)
    {
        const Fate fate = StripFate(v, k, cutAtNearPlane);
        if (fate != Fate::kept)
        {
            if (fate == Fate::cut)
                PutCut(out, v, k);
            ++k;
            continue;
        }
        size_t last = k;
        while (last + 3 < count && StripFate(v, last + 1, cutAtNearPlane) == Fate::kept)
            ++last;
        StartPiece(out, v[k], k % 2);
        for (size_t i = k; i <= last + 2; ++i)
            Put(out, v[i]);
        k = last + 1;
    }
}

// Strip triangle k, in the strip's own winding, cut at the near plane and handed on as a piece: the
// convex polygon as a zigzag strip, 0, 1, n-1, 2, n-2, ..., each triangle in its winding, without
// the triangles of it that lie beside the view (the cut reaches into the guard band).
static void PutCut(StripOut* out, const Corner* v, size_t k)
{
    const Corner& a = v[k % 2 == 0 ? k : k + 1];
    const Corner& b = v[k % 2 == 0 ? k + 1 : k];
    Corner kept[maxCut];
    const int count = ClipTriangle(a, b, v[k + 2], kept);
    if (count < 3)
        return;
    Corner zigzag[maxCut] = {kept[0]};
    int n = 1;
    for (int low = 1, high = count - 1; low <= high; ++low, --high)
    {
        zigzag[n++] = kept[low];
        if (high != low)
            zigzag[n++] = kept[high];
    }
    PutStrip(out, zigzag, size_t(n), false);
}

// A strip with only what can show, still one strip, so the emulation gets hardly more corners than
// can show.
static void EmitClippedStrip(const std::vector<Corner>& v, bool textured)
{
    StripOut out{textured, 0, {}};
    glBegin(GL_TRIANGLE_STRIP);
    PutStrip(&out, v.data(), v.size(), true);
    glEnd();
}

// The gathered triangles or strip with only what can show, cut at the near plane where it must be.
static void EmitClipped(const Primitive& primitive)
{
    if (primitive.mode == GL_TRIANGLE_STRIP)
        EmitClippedStrip(primitive.corners, primitive.textured);
    else
        EmitClippedTriangles(primitive.corners, primitive.textured);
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

// How many of the gathered primitive's triangles are kept as they are, cut and dropped.
struct Survey
{
    size_t kept = 0, cut = 0, dropped = 0;
};

static Survey SurveyTriangles(const Primitive& primitive)
{
    Survey survey;
    const std::vector<Corner>& v = primitive.corners;
    const size_t step = primitive.mode == GL_TRIANGLE_STRIP ? 1 : 3;
    for (size_t k = 0; k + 2 < v.size(); k += step)
    {
        const Fate fate = FateOf(v[k], v[k + 1], v[k + 2]);
        survey.kept += fate == Fate::kept;
        survey.cut += fate == Fate::cut;
        survey.dropped += fate == Fate::dropped;
    }
    return survey;
}

void WebGlEnd()
{
    if (!current.gathering)
    {
        glEnd();
        return;
    }
    current.gathering = false;
    const std::array<float, 16> clip = ClipMatrix();
    for (Corner& corner : current.corners)
        Project(clip, &corner);
    const Survey survey = SurveyTriangles(current);
    if (survey.kept + survey.cut == 0)
        return; // nothing of it can show: the emulation hears nothing of it
    if (survey.cut + survey.dropped == 0)
        EmitUnchanged(current);
    else
        EmitClipped(current);
}

void WebGlCullToView(bool on)
{
    cullToView = on;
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
    Corner corner{{x, y, z}, {current.texCoord[0], current.texCoord[1]}, {0, 0, 0, 0}, 0, 0};
    current.corners.push_back(corner);
}

void WebGlVertex3fv(const GLfloat* v)
{
    WebGlVertex3f(v[0], v[1], v[2]);
}
