// Terrain.cpp: the midpoint-displacement height field, its drawing around the camera and the height
// query.
#include "terrain/Terrain.h"

#include <cmath>

#include "platform/gl.h"
#include "scene/Camera.h"
#include "terrain/Random.h"

// The single-precision constant nearest to 1/32767 (bit pattern 0x38000100): the offsets are scaled
// by a multiplication with it, so 32767 lands a hair below the top of the range.
static const double kInverseDrawMax = 3.0518509447574615e-05;

// ---------------------------------------------------------------------------------------------------
// Height field. Sums, products and the quarter are formed in double; samples, the range, the shrink
// factor and the offset bounds are rounded to float when stored, so every machine makes the same
// ground.

double CTerrain::RandomOffset(float low, float high)
{
    const double n = DrawRandom();
    return low + (n * (static_cast<double>(high) - low)) * kInverseDrawMax;
}

float CTerrain::RandomInRange(float low, float high)
{
    return static_cast<float>(RandomOffset(low, high));
}

// The mean of four samples plus an offset, rounded to float as it is stored.
static float Blend(float a, float b, float c, float d, double offset)
{
    return static_cast<float>((static_cast<double>(a) + b + c + d) * 0.25 + offset);
}

// Centre step of one level: the middle of each d x d square from its four (wrapping) corners.
static void CentreStep(float* h, int n, int d, int e, float low, float high)
{
    for (int c0 = 0; c0 < n; c0 += d)
        for (int r0 = 0; r0 < n; r0 += d)
        {
            const double offset = CTerrain::RandomOffset(low, high);
            const int c1 = (c0 + d) % n;
            const int r1 = (r0 + d) % n;
            h[(r0 + e) * n + c0 + e] =
                Blend(h[r0 * n + c1], h[r1 * n + c1], h[r1 * n + c0], h[r0 * n + c0], offset);
        }
}

// Edge step of one level: the upper and left edge midpoints of each square, from the centres on
// both sides of the edge (wrapping) and the edge's two corners.
static void EdgeStep(float* h, int n, int d, int e, float low, float high)
{
    for (int c0 = 0; c0 < n; c0 += d)
        for (int r0 = 0; r0 < n; r0 += d)
        {
            const int c1 = (c0 + d) % n;
            const int r1 = (r0 + d) % n;
            const int rU = (r0 - e + n) % n;
            const int cL = (c0 - e + n) % n;
            const double upperOffset = CTerrain::RandomOffset(low, high);
            h[r0 * n + c0 + e] = Blend(h[rU * n + c0 + e], h[(r0 + e) * n + c0 + e], h[r0 * n + c1],
                                       h[r0 * n + c0], upperOffset);
            const double leftOffset = CTerrain::RandomOffset(low, high);
            h[(r0 + e) * n + c0] = Blend(h[r1 * n + c0], h[(r0 + e) * n + cL],
                                         h[(r0 + e) * n + c0 + e], h[r0 * n + c0], leftOffset);
        }
}

void CTerrain::FillHeightField(float* heights, int size, float roughness)
{
    heights[0] = 0.0f;
    float range = static_cast<float>(size * 0.5);
    const float shrink = static_cast<float>(pow(2.0, -static_cast<double>(roughness)));
    // Down to a step of 1 inclusive: the last level blends each sample with its neighbours in
    // place.
    for (int d = size; d > 0; d /= 2)
    {
        const int e = d / 2;
        const float low = static_cast<float>(range * -0.5);
        const float high = static_cast<float>(range * 0.5);
        CentreStep(heights, size, d, e, low, high);
        EdgeStep(heights, size, d, e, low, high);
        range = static_cast<float>(static_cast<double>(range) * shrink);
    }
}

void CTerrain::GenerateHeightField(float* heights, int size, float roughness)
{
    FillHeightField(heights, size, roughness);
    NormalizeHeights(heights, size);
}

void CTerrain::NormalizeHeights(float* heights, int size)
{
    const int count = size * size;
    float low = heights[0];
    float high = heights[0];
    for (int k = 1; k < count; ++k)
    {
        if (heights[k] > high)
            high = heights[k];
        else if (heights[k] < low)
            low = heights[k];
    }
    if (!(high > low))
        return;
    const float span = static_cast<float>(static_cast<double>(high) - low);
    for (int k = 0; k < count; ++k)
        heights[k] = static_cast<float>((static_cast<double>(heights[k]) - low) / span);
}

// ---------------------------------------------------------------------------------------------------
// Terrain object.

CTerrain::CTerrain(int size, float roughness) : heights(nullptr)
{
    this->size = size;
    viewDistance = 80.0f;
    cellSize = 50.0f;
    textureRepeat = 0.25f;
    heightScale = 175.0f;
    fogColor[0] = 0.75f;
    fogColor[1] = 0.9f;
    fogColor[2] = 1.0f;
    fogColor[3] = 1.0f;
    position = CVector3(0, 0, 0);
    velocity = CVector3(0, 0, 0);
    acceleration = CVector3(0, 0, 0);
    radius = size * cellSize * 0.5f;
    Initialize(size, roughness);
}

CTerrain::~CTerrain()
{
    // The heights go first; the texture member and then the node part (with every object below the
    // terrain) are destroyed after this body.
    delete[] heights;
    heights = nullptr;
}

void CTerrain::UploadGroundTexture(CTexture* ground)
{
    CTexture& texture = *ground;
    glGenTextures(1, &texture.textureObject);
    glBindTexture(GL_TEXTURE_2D, texture.textureObject);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    const int format = texture.UploadFormat();
    if (!texture.pixels || format == 0)
        return;
    // TGA rows are packed; the default 4-byte row alignment would read past the end of an RGB or
    // grey image whose row length is not a multiple of 4.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, texture.RowAlignment());
    gluBuild2DMipmaps(GL_TEXTURE_2D, format, texture.DataWidth(), texture.DataHeight(), format,
                      GL_UNSIGNED_BYTE, texture.pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void CTerrain::Initialize(int size, float roughness)
{
    this->size = size;
    delete[] heights;
    heights = new float[size * size];
    GenerateHeightField(heights, size, roughness);
    groundTexture.Load("ground.tga");
    UploadGroundTexture(&groundTexture);
}

// The state the ground is drawn with; it stays in force for the objects drawn after the terrain.
void CTerrain::SetRenderState()
{
    glEnable(GL_DEPTH_TEST);

    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fogColor);
    glFogf(GL_FOG_START, viewDistance * 0.1f);
    glFogf(GL_FOG_END, viewDistance * 2);
    glHint(GL_FOG_HINT, GL_FASTEST);
    glEnable(GL_FOG);

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);

    // Leaves the alpha function at greater-than-0 with the test itself switched off.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
    glDisable(GL_ALPHA_TEST);

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, groundTexture.textureObject);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    glColor3f(1, 1, 1);
}

// The first row or column of the drawn square, trunc(cell - R) raised to 0. Values at or beyond the
// grid all stop the loops alike, so they are held at size, which keeps the truncation defined for a
// camera far away (or at NaN, which draws nothing).
static int FirstDrawnIndex(double cell, int size)
{
    if (!(cell > 0.0))
        return 0;
    if (cell >= size)
        return size;
    return static_cast<int>(cell);
}

// One cell's four vertices: the near edge (row i) left to right, then the far edge (row i + 1).
void CTerrain::EmitCell(int i, int j)
{
    const float T = textureRepeat;
    const float L = cellSize;
    const float S = heightScale;
    const float fi = static_cast<float>(i);
    const float fj = static_cast<float>(j);
    const float* row = heights + i * size;
    const float* nextRow = row + size;
    glTexCoord2f(fj * T, fi * T);
    glVertex3f(fj * L, row[j] * S, fi * L);
    glTexCoord2f((fj + 1) * T, fi * T);
    glVertex3f((fj + 1) * L, row[j + 1] * S, fi * L);
    glTexCoord2f(fj * T, (fi + 1) * T);
    glVertex3f(fj * L, nextRow[j] * S, (fi + 1) * L);
    glTexCoord2f((fj + 1) * T, (fi + 1) * T);
    glVertex3f((fj + 1) * L, nextRow[j + 1] * S, (fi + 1) * L);
}

// One strip for the row of cells between rows i and i + 1, begun and ended even when no column is
// in reach.
void CTerrain::EmitRow(int i, double px)
{
    const double R = viewDistance;
    glBegin(GL_TRIANGLE_STRIP);
    int j = FirstDrawnIndex(px - R, size);
    if (static_cast<float>(j) < px + R)
    {
        while (j < size - 1)
        {
            EmitCell(i, j);
            ++j;
            if (!(static_cast<float>(j) < px + R))
                break;
        }
    }
    glEnd();
}

void CTerrain::OnRender(CCamera* camera)
{
    SetRenderState();

    // Cell coordinates of the eye, unrounded.
    const double px = static_cast<double>(camera->position.x) / cellSize;
    const double pz = static_cast<double>(camera->position.z) / cellSize;
    const double R = viewDistance;

    int i = FirstDrawnIndex(pz - R, size);
    if (!(static_cast<float>(i) < pz + R))
        return;
    do
    {
        // Row N - 1 is never the near edge of a cell.
        if (i >= size - 1)
            break;
        EmitRow(i, px);
        ++i;
    } while (static_cast<float>(i) < pz + R);
}

// ---------------------------------------------------------------------------------------------------
// Height query.

// Keeps a cell coordinate where the bilinear formula is defined (-1 < f < size: the grid, its
// wrapping last strip and the extrapolated band before the first cell); beyond, the nearest edge of
// the ground.
static double ClampToGround(double f, int size)
{
    if (f > -1.0 && f < size)
        return f;
    if (f >= size)
        return size - 1;
    return 0.0; // below the band, and NaN
}

float CTerrain::HeightOnField(const float* heights, int size, float cellSize, float heightScale,
                              float x, float z)
{
    const double fx = ClampToGround(static_cast<double>(x) / cellSize, size);
    const double fz = ClampToGround(static_cast<double>(z) / cellSize, size);
    const int c = static_cast<int>(fx);
    const int r = static_cast<int>(fz);
    // The field is periodic: the last strip blends toward row and column 0.
    const int c1 = c + 1 == size ? 0 : c + 1;
    const int r1 = r + 1 == size ? 0 : r + 1;
    const double tx = fx - c;
    const double tz = fz - r;
    const double S = heightScale;
    const double h00 = heights[r * size + c] * S;
    const double h10 = heights[r1 * size + c] * S;
    const double h01 = heights[r * size + c1] * S;
    const double h11 = heights[r1 * size + c1] * S;
    return static_cast<float>(h00 * (1 - tz - tx + tx * tz) + h10 * (tz - tx * tz) +
                              h01 * (tx - tx * tz) + h11 * (tx * tz));
}

float CTerrain::HeightAt(float x, float z)
{
    return HeightOnField(heights, size, cellSize, heightScale, x, z);
}
