// Md2File.cpp: MD2 header, texture coordinates, triangles and byte-quantised keyframes.
#include "tools/assetgen/Md2File.h"

#include <cmath>
#include <vector>

#include "tools/assetgen/ByteBuffer.h"
#include "tools/assetgen/Figure.h"
#include "tools/assetgen/Motion.h"

// The figure's soles rest this far below the model origin (the program lifts the origin to match).
static const double kGroundZ = -25.0;

static const int kHeaderBytes = 68;
static const int kSkinNameBytes = 64;

// Vertices of a keyframe, shifted so that the lowest point stands on the ground (or `lift` above
// it).
static std::vector<CVec3> GroundedKeyframe(const CFigure& figure, int frame, double heft)
{
    double lift = 0.0;
    std::vector<CVec3> v = figure.Posed(KeyframePose(figure, frame, heft, &lift));
    double lowest = v[0].z;
    for (const CVec3& p : v)
        lowest = std::fmin(lowest, p.z);
    for (CVec3& p : v)
        p.z += kGroundZ + lift - lowest;
    return v;
}

// One keyframe record: scale and translate chosen so that the bounding box spans the bytes 0..255.
static void PutKeyframe(CByteBuffer* out, const std::vector<CVec3>& v, const std::string& name)
{
    double low[3] = {v[0].x, v[0].y, v[0].z};
    double high[3] = {v[0].x, v[0].y, v[0].z};
    for (const CVec3& p : v)
    {
        double c[3] = {p.x, p.y, p.z};
        for (int i = 0; i < 3; ++i)
            low[i] = std::fmin(low[i], c[i]), high[i] = std::fmax(high[i], c[i]);
    }
    float scale[3], translate[3];
    for (int i = 0; i < 3; ++i)
    {
        scale[i] = static_cast<float>(std::fmax(high[i] - low[i], 0.01) / 255.0);
        translate[i] = static_cast<float>(low[i]);
    }
    for (int i = 0; i < 3; ++i)
        out->PutFloat(scale[i]);
    for (int i = 0; i < 3; ++i)
        out->PutFloat(translate[i]);
    out->PutText(name.c_str(), 16);
    for (const CVec3& p : v)
    {
        double c[3] = {p.x, p.y, p.z};
        for (int i = 0; i < 3; ++i)
        {
            long q = std::lround((c[i] - translate[i]) / scale[i]);
            out->Put8(static_cast<uint32_t>(q < 0 ? 0 : q > 255 ? 255 : q));
        }
        out->Put8(0); // normal index: the program computes face normals itself
    }
}

bool WriteMd2(const CFigure& figure, double heft, int skinWidth, int skinHeight,
              const std::string& skinName, const std::string& path)
{
    int vertexCount = static_cast<int>(figure.restVertices.size());
    int texCoordCount = static_cast<int>(figure.texCoords.size() / 2);
    int triangleCount = static_cast<int>(figure.triangles.size());
    int frameBytes = 40 + 4 * vertexCount;
    int skinsAt = kHeaderBytes;
    int texCoordsAt = skinsAt + kSkinNameBytes;
    int trianglesAt = texCoordsAt + 4 * texCoordCount;
    // The GL command list holds only its terminating zero, after the keyframes as the format lays
    // it out.
    int framesAt = trianglesAt + 12 * triangleCount;
    int commandsAt = framesAt + frameBytes * kKeyframeCount;
    int end = commandsAt + 4;
    const int header[] = {844121161 /* "IDP2" */,
                          8,
                          skinWidth,
                          skinHeight,
                          frameBytes,
                          1,
                          vertexCount,
                          texCoordCount,
                          triangleCount,
                          1,
                          kKeyframeCount,
                          skinsAt,
                          texCoordsAt,
                          trianglesAt,
                          framesAt,
                          commandsAt,
                          end};
    CByteBuffer out;
    for (int value : header)
        out.Put32(static_cast<uint32_t>(value));
    out.PutText(skinName.c_str(), kSkinNameBytes);
    for (int16_t st : figure.texCoords)
        out.Put16(static_cast<uint16_t>(st));
    for (const CFigure::Triangle& t : figure.triangles)
    {
        for (int i = 0; i < 3; ++i)
            out.Put16(t.vertex[i]);
        for (int i = 0; i < 3; ++i)
            out.Put16(t.texCoord[i]);
    }
    for (int f = 0; f < kKeyframeCount; ++f)
        PutKeyframe(&out, GroundedKeyframe(figure, f, heft), KeyframeName(f));
    out.Put32(0);
    return out.Size() == static_cast<size_t>(end) && out.Save(path);
}
