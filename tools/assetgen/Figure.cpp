// Figure.cpp: lofting the parts into a mesh and posing it through the bone chain.
#include "tools/assetgen/Figure.h"

#include <cmath>

// Turns body parts described as stacks of cross-sections into one triangle mesh, then moves that
// mesh with a chain of joints. Bones and parts are collected first, BuildMesh fills the shared
// vertex, bone, texture and triangle arrays, and Posed reads them without changing them, so one
// mesh serves any number of poses. Posed returns an empty list until BuildMesh has run.
static const double kPi = 3.14159265358979323846;

// A 3x3 rotation, rows first.
struct Matrix
{
    double m[9];
};

static Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 3 + j] =
                a.m[i * 3] * b.m[j] + a.m[i * 3 + 1] * b.m[3 + j] + a.m[i * 3 + 2] * b.m[6 + j];
    return r;
}

static CVec3 Apply(const Matrix& a, const CVec3& v)
{
    return CVec3(a.m[0] * v.x + a.m[1] * v.y + a.m[2] * v.z,
                 a.m[3] * v.x + a.m[4] * v.y + a.m[5] * v.z,
                 a.m[6] * v.x + a.m[7] * v.y + a.m[8] * v.z);
}

// The rightmost factor acts first, so a vector is pitched, then rolled, then yawed about the
// parent's axes. With pitch 90 alone, (0, 0, 1) becomes (1, 0, 0).
static Matrix TurnMatrix(const CFigure::Turn& turn)
{
    double p = turn.pitch * kPi / 180.0, r = turn.roll * kPi / 180.0, w = turn.yaw * kPi / 180.0;
    double cp = std::cos(p), sp = std::sin(p), cr = std::cos(r), sr = std::sin(r), cw = std::cos(w),
           sw = std::sin(w);
    Matrix pitch = {{cp, 0, sp, 0, 1, 0, -sp, 0, cp}};
    Matrix roll = {{1, 0, 0, 0, cr, -sr, 0, sr, cr}};
    Matrix yaw = {{cw, -sw, 0, sw, cw, 0, 0, 0, 1}};
    return Multiply(yaw, Multiply(roll, pitch));
}

// Posed resolves bones in index order, so a parent has to be added before its children.
int CFigure::AddBone(int parent, const CVec3& joint)
{
    bones.push_back({parent, joint});
    return static_cast<int>(bones.size()) - 1;
}

void CFigure::AddPart(const Part& part)
{
    parts.push_back(part);
}

void CFigure::RegionPixels(const Region& region, int skinWidth, int skinHeight, int* x0, int* y0,
                           int* x1, int* y1)
{
    // One pixel of margin keeps filtering from bleeding between neighbouring regions.
    *x0 = static_cast<int>(region.x0 * skinWidth) + 1;
    *y0 = static_cast<int>(region.y0 * skinHeight) + 1;
    *x1 = static_cast<int>(region.x1 * skinWidth) - 1;
    *y1 = static_cast<int>(region.y1 * skinHeight) - 1;
}

void CFigure::BuildMesh(int skinWidth, int skinHeight, const std::vector<Region>& regions)
{
    // Clearing the output but not the parts lets the mesh be rebuilt for another skin size without
    // duplicates. Each part's region must be a valid index into `regions`.
    restVertices.clear();
    vertexBone.clear();
    texCoords.clear();
    triangles.clear();
    for (const Part& part : parts)
        BuildPart(part, skinWidth, skinHeight, regions[part.region]);
}

// Lofts rings of `sides` vertices (one vertex where a station closes to a point); the texture wraps
// once around each ring with its seam at the back, so a ring has sides + 1 texture coordinates.
void CFigure::BuildPart(const Part& part, int skinWidth, int skinHeight, const Region& region)
{
    CVec3 axis = (part.end - part.start).Normalised();
    // Removing the component along the axis makes forward perpendicular to it; a direction
    // parallel to the axis would leave nothing to normalise.
    CVec3 forward = (part.forward - axis * axis.Dot(part.forward)).Normalised();
    CVec3 side = axis.Cross(forward);
    int px0, py0, px1, py1;
    RegionPixels(region, skinWidth, skinHeight, &px0, &py0, &px1, &py1);
    std::vector<int> ringVertex; // first vertex of each station
    std::vector<int> ringTex;    // first texture coordinate of each station
    for (const Station& s : part.stations)
    {
        CVec3 centre = part.start + (part.end - part.start) * s.t + forward * s.shift;
        // Both widths must be exactly zero; a station with one zero width still gets a full,
        // flattened ring.
        bool point = s.side == 0.0 && s.forward == 0.0;
        ringVertex.push_back(static_cast<int>(restVertices.size()));
        ringTex.push_back(static_cast<int>(texCoords.size() / 2));
        for (int j = 0; j < (point ? 1 : part.sides); ++j)
        {
            // Starting at -pi puts vertex 0 at the back and, with 8 sides, vertex 4 at the front.
            double angle = 2.0 * kPi * j / part.sides - kPi;
            restVertices.push_back(centre + forward * (s.forward * std::cos(angle)) +
                                   side * (s.side * std::sin(angle)));
            vertexBone.push_back(part.bone);
        }
        for (int j = 0; j <= part.sides; ++j)
        {
            // Columns 0 and `sides` share a vertex but need opposite edges of the region. A
            // closing point also gets the full row, so each triangle meeting there keeps its own
            // s. Clamping t holds stations beyond the segment at the region's edge.
            texCoords.push_back(static_cast<int16_t>(px0 + (px1 - px0) * j / part.sides));
            texCoords.push_back(static_cast<int16_t>(
                py0 + std::lround((py1 - py0) * std::fmin(1.0, std::fmax(0.0, s.t)))));
        }
    }
    for (size_t k = 0; k + 1 < part.stations.size(); ++k)
    {
        // A station's vertex count is the distance to the next station's first vertex; the last
        // one is measured to the array's end, which works because this part was appended last.
        bool pointA = ringVertex[k + 1] - ringVertex[k] == 1;
        bool pointB = (k + 2 < ringVertex.size() ? ringVertex[k + 2]
                                                 : static_cast<int>(restVertices.size())) -
                          ringVertex[k + 1] ==
                      1;
        for (int j = 0; j < part.sides; ++j)
        {
            int jn = (j + 1) % part.sides;
            // Indices are 16 bits wide and count across all parts, so the whole figure has to fit
            // that range.
            uint16_t a0 = static_cast<uint16_t>(ringVertex[k] + (pointA ? 0 : j));
            uint16_t a1 = static_cast<uint16_t>(ringVertex[k] + (pointA ? 0 : jn));
            uint16_t b0 = static_cast<uint16_t>(ringVertex[k + 1] + (pointB ? 0 : j));
            uint16_t b1 = static_cast<uint16_t>(ringVertex[k + 1] + (pointB ? 0 : jn));
            uint16_t ta0 = static_cast<uint16_t>(ringTex[k] + j),
                     ta1 = static_cast<uint16_t>(ringTex[k] + j + 1);
            uint16_t tb0 = static_cast<uint16_t>(ringTex[k + 1] + j),
                     tb1 = static_cast<uint16_t>(ringTex[k + 1] + j + 1);
            // Each quad is split along a0-b1. At a closing point one half would have two equal
            // corners, so it is left out: point to ring gives `sides` triangles, ring to ring
            // twice that.
            if (!pointA)
                triangles.push_back({{a0, a1, b1}, {ta0, ta1, tb1}});
            if (!pointB)
                triangles.push_back({{a0, b1, b0}, {ta0, tb1, tb0}});
        }
    }
}

CFigure::Pose CFigure::RestPose() const
{
    Pose pose;
    pose.turns.assign(bones.size(), Turn{0.0, 0.0, 0.0});
    return pose;
}

std::vector<CVec3> CFigure::Posed(const Pose& pose) const
{
    std::vector<Matrix> rotation(bones.size());
    std::vector<CVec3> place(bones.size());
    for (size_t b = 0; b < bones.size(); ++b)
    {
        // The pose must hold a turn for every bone.
        Matrix local = TurnMatrix(pose.turns[b]);
        int parent = bones[b].parent;
        if (parent < 0)
        {
            rotation[b] = local;
            place[b] = bones[b].joint + pose.rootShift;
            continue;
        }
        rotation[b] = Multiply(rotation[parent], local);
        // A joint is carried by its parent's rotation, not its own. If a root is pitched by 90
        // degrees, a child joint 10 above it lands 10 ahead along +x.
        place[b] = place[parent] + Apply(rotation[parent], bones[b].joint - bones[parent].joint);
    }
    std::vector<CVec3> out(restVertices.size());
    for (size_t v = 0; v < restVertices.size(); ++v)
    {
        int b = vertexBone[v];
        // Vertices are stored in rest position, so the offset from the rest joint is rotated
        // before the posed joint is added.
        out[v] = place[b] + Apply(rotation[b], restVertices[v] - bones[b].joint);
    }
    return out;
}
