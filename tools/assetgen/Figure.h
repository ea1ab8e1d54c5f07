// Figure.h: a jointed figure: a small skeleton with rigid lofted parts, posed into keyframe
// vertices.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/Vec3.h"

class CFigure
{
  public:
    // A joint: its parent (-1 for the root) and where it sits in the rest pose.
    struct Bone
    {
        int parent;
        CVec3 joint;
    };
    // One cross-section of a part: at fraction t from its start to its end, with half-widths across
    // the side and forward directions and a shift along forward (0 widths make a closing point).
    struct Station
    {
        double t, side, forward, shift;
    };
    // A body part: a loft around the segment start..end, moving rigidly with its bone, painted from
    // one skin region. `forward` is a direction that is not along the segment; it fixes where the
    // part's front is.
    struct Part
    {
        int bone;
        CVec3 start, end, forward;
        int sides;
        std::vector<Station> stations;
        int region;
    };
    // A rectangle of the skin, in fractions of its width and height (t counts from the top).
    struct Region
    {
        double x0, y0, x1, y1;
    };
    // Joint rotation in degrees: pitch about y (tips +z toward +x), then roll about x, then yaw
    // about z.
    struct Turn
    {
        double pitch, roll, yaw;
    };
    // A whole pose: one turn per bone and a shift of the root.
    struct Pose
    {
        std::vector<Turn> turns;
        CVec3 rootShift;
    };
    // A triangle: three vertex indices and three texture coordinate indices, as the file stores
    // them.
    struct Triangle
    {
        uint16_t vertex[3];
        uint16_t texCoord[3];
    };

    // Adds a bone and returns its index; the parent must already exist (or be -1).
    int AddBone(int parent, const CVec3& joint);
    // Adds a part to be built by BuildMesh.
    void AddPart(const Part& part);
    // Builds the rest mesh and its texture coordinates (in pixels of a skin of the given size) from
    // the parts.
    void BuildMesh(int skinWidth, int skinHeight, const std::vector<Region>& regions);
    // A pose with every joint straight and no shift.
    Pose RestPose() const;
    // The mesh's vertices in the given pose.
    std::vector<CVec3> Posed(const Pose& pose) const;
    // Pixel rectangle of a region on a skin of the given size, the same one BuildMesh maps onto.
    static void RegionPixels(const Region& region, int skinWidth, int skinHeight, int* x0, int* y0,
                             int* x1, int* y1);

    // Read by the file writer and the painters.
    std::vector<Bone> bones;
    std::vector<Part> parts;
    std::vector<CVec3> restVertices;
    std::vector<int> vertexBone;
    std::vector<int16_t> texCoords; // s, t pairs in skin pixels
    std::vector<Triangle> triangles;

  private:
    void BuildPart(const Part& part, int skinWidth, int skinHeight, const Region& region);
};
