// Characters.cpp: joint positions and part shapes of the soldier and the brute.
#include "tools/assetgen/Characters.h"

#include "tools/assetgen/BodyParts.h"

// Where one character's joints sit (left side; the right mirrors y) and how thick its parts are.
struct Body
{
    // Positions share one space: x points forward (toe 5.2, heel -1.6 on the soldier), y to the
    // left and z up. The first four points lie on the centre line at y = 0 and are used
    // unmirrored.
    CVec3 pelvis, chest, neck, crown, shoulder, elbow, wrist, fingertip, hip, knee, ankle, heel,
        toe;
    double torso; // widens pelvis and chest
    double limb;  // thickens arms and legs
    double jaw;   // widens the lower head
    double belly; // pushes the lower chest forward
};

// Each rectangle is left, top, right, bottom as fractions of the skin, so the layout holds at any
// skin size. The rectangles share edges but do not overlap, and each region up to kRegionCount has
// one; a new region needs its own entry here.
std::vector<CFigure::Region> SkinLayout()
{
    std::vector<CFigure::Region> layout(kRegionCount);
    layout[kRegionHead] = {0.0, 0.0, 0.5, 0.3};
    layout[kRegionChest] = {0.5, 0.0, 1.0, 0.4};
    layout[kRegionPelvis] = {0.5, 0.4, 1.0, 0.55};
    layout[kRegionUpperArm] = {0.0, 0.3, 0.25, 0.55};
    layout[kRegionForearm] = {0.25, 0.3, 0.5, 0.55};
    layout[kRegionThigh] = {0.0, 0.55, 0.25, 0.85};
    layout[kRegionShin] = {0.25, 0.55, 0.5, 0.85};
    layout[kRegionHand] = {0.5, 0.55, 0.75, 0.75};
    layout[kRegionFoot] = {0.75, 0.55, 1.0, 0.75};
    return layout;
}

static CVec3 Mirror(const CVec3& v)
{
    return CVec3(v.x, -v.y, v.z);
}

// In a part's ring table, the first number is the place along the line from start to end, the next
// two are the sideways and the front-to-back half sizes, and the last is a shift along the
// direction given with the part. Rings of zero size close the ends.
static void AddTorso(CFigure* f, const Body& b)
{
    double w = b.torso;
    // The pelvis part runs past the chest joint so that the two overlap at the waist: on the
    // soldier it spans z -1.2 to 9.0, while the chest part starts at 7.5.
    f->AddPart({kPelvis,
                b.pelvis + CVec3(0, 0, -4.2),
                b.chest + CVec3(0, 0, 1.5),
                CVec3(1, 0, 0),
                8,
                {{0.0, 0, 0, 0},
                 {0.1, 2.6 * w, 2.0 * w, 0},
                 {0.35, 4.3 * w, 3.0 * w, 0.3 * b.belly},
                 {0.75, 4.4 * w, 3.0 * w, 0.6 * b.belly},
                 {1.0, 4.1 * w, 2.8 * w, 0.6 * b.belly},
                 {1.0, 0, 0, 0}},
                kRegionPelvis});
    // The first full ring repeats the pelvis's last shift, 0.6 * belly, so the belly carries on
    // across the waist. It bulges most at 0.3, where the brute's shift is 0.3 + 0.9 = 1.2 against
    // the soldier's 0.3.
    f->AddPart({kChest,
                b.chest,
                b.neck + CVec3(0, 0, 0.5),
                CVec3(1, 0, 0),
                8,
                {{0.0, 0, 0, 0},
                 {0.02, 4.0 * w, 2.7 * w, 0.6 * b.belly},
                 {0.3, 4.2 * w, 3.0 * w, 0.3 + 0.9 * b.belly},
                 {0.6, 5.3 * w, 3.4 * w, 0.5 + 0.3 * b.belly},
                 {0.82, 6.1 * w, 3.2 * w, 0.2},
                 {0.93, 5.0 * w, 2.6 * w, 0},
                 {1.0, 2.0 * w, 1.6 * w, 0},
                 {1.0, 0, 0, 0}},
                kRegionChest});
    // Only the rings up to 0.5 scale with the jaw; those above have fixed sizes, so both
    // characters have the same skull width. At 0.5 the brute is 3.0 * 1.3 = 3.9 wide to each side,
    // and 3.3 at 0.7.
    double j = b.jaw;
    f->AddPart({kHead,
                b.neck,
                b.crown,
                CVec3(1, 0, 0),
                8,
                {{0.0, 0, 0, 0},
                 {0.02, 1.5 * j, 1.5 * j, 0},
                 {0.18, 1.6 * j, 1.7 * j, 0.2},
                 {0.3, 2.5 * j, 2.9 * j, 0.3 + 0.4 * j},
                 {0.5, 3.0 * j, 3.4 * j, 0.2 + 0.3 * j},
                 {0.7, 3.3, 3.6, 0.2},
                 {0.86, 2.9, 3.2, 0},
                 {0.97, 1.6, 1.9, -0.1},
                 {1.0, 0, 0, 0}},
                kRegionHead});
}

// `upper` is the bone index of the upper arm on the side that `left` names. The forearm and hand
// are taken as the next two indices, which relies on the order of BodyBone.
static void AddArm(CFigure* f, const Body& b, int upper, bool left)
{
    double w = b.limb;
    CVec3 shoulder = left ? b.shoulder : Mirror(b.shoulder);
    CVec3 elbow = left ? b.elbow : Mirror(b.elbow);
    CVec3 wrist = left ? b.wrist : Mirror(b.wrist);
    CVec3 tip = left ? b.fingertip : Mirror(b.fingertip);
    // Rings may lie outside 0 to 1: this part ends at 1.06, beyond the elbow, and the forearm
    // begins at -0.05, before it, so the two overlap at the joint.
    f->AddPart({upper,
                shoulder + CVec3(0, 0, 1.2),
                elbow,
                CVec3(1, 0, 0),
                6,
                {{0.0, 0, 0, 0},
                 {0.06, 1.5 * w, 1.7 * w, 0},
                 {0.4, 1.7 * w, 1.8 * w, 0},
                 {0.85, 1.3 * w, 1.4 * w, 0},
                 {1.0, 1.15 * w, 1.25 * w, 0},
                 {1.06, 0, 0, 0}},
                kRegionUpperArm});
    f->AddPart({upper + 1,
                elbow,
                wrist,
                CVec3(1, 0, 0),
                6,
                {{-0.05, 0, 0, 0},
                 {0.05, 1.2 * w, 1.35 * w, 0},
                 {0.35, 1.35 * w, 1.5 * w, 0.1},
                 {0.9, 0.95 * w, 1.05 * w, 0},
                 {1.0, 0.85 * w, 0.95 * w, 0},
                 {1.08, 0, 0, 0}},
                kRegionForearm});
    // The hand is deeper front to back (1.3) than it is thick sideways (0.75), which turns the
    // palm towards the thigh.
    f->AddPart({upper + 2,
                wrist,
                tip,
                CVec3(1, 0, 0),
                6,
                {{-0.06, 0, 0, 0},
                 {0.04, 0.7 * w, 1.0 * w, 0},
                 {0.5, 0.75 * w, 1.3 * w, 0.1},
                 {0.85, 0.6 * w, 1.0 * w, 0.1},
                 {1.0, 0, 0, 0}},
                kRegionHand});
}

// `thigh` works as `upper` does in AddArm: the shin and foot are the next two indices.
static void AddLeg(CFigure* f, const Body& b, int thigh, bool left)
{
    double w = b.limb;
    CVec3 hip = left ? b.hip : Mirror(b.hip);
    CVec3 knee = left ? b.knee : Mirror(b.knee);
    CVec3 ankle = left ? b.ankle : Mirror(b.ankle);
    CVec3 heel = left ? b.heel : Mirror(b.heel);
    CVec3 toe = left ? b.toe : Mirror(b.toe);
    f->AddPart({thigh,
                hip + CVec3(0, 0, 1.0),
                knee,
                CVec3(1, 0, 0),
                6,
                {{-0.02, 0, 0, 0},
                 {0.05, 2.2 * w, 2.4 * w, 0},
                 {0.35, 2.2 * w, 2.5 * w, 0.1},
                 {0.85, 1.6 * w, 1.8 * w, 0},
                 {1.0, 1.5 * w, 1.7 * w, 0},
                 {1.05, 0, 0, 0}},
                kRegionThigh});
    // The negative shift at 0.3 pushes the calf out behind the leg.
    f->AddPart({thigh + 1,
                knee,
                ankle,
                CVec3(1, 0, 0),
                6,
                {{-0.04, 0, 0, 0},
                 {0.05, 1.55 * w, 1.7 * w, 0},
                 {0.3, 1.7 * w, 1.9 * w, -0.25},
                 {0.8, 1.1 * w, 1.25 * w, 0},
                 {1.0, 1.0 * w, 1.05 * w, 0},
                 {1.04, 0, 0, 0}},
                kRegionShin});
    // The foot runs along x, so its reference direction is z, and the third number becomes its
    // height. That height is not scaled by the limb factor, so the brute gets broader feet, not
    // taller ones. Shift less height is -1.05 at both 0.3 and 0.75, which keeps the sole level.
    f->AddPart({thigh + 2,
                heel,
                toe,
                CVec3(0, 0, 1),
                6,
                {{0.0, 0, 0, 0},
                 {0.05, 1.15 * w, 1.0, 0},
                 {0.3, 1.35 * w, 1.3, 0.25},
                 {0.75, 1.45 * w, 0.9, -0.15},
                 {0.95, 1.1 * w, 0.6, -0.2},
                 {1.0, 0, 0, 0}},
                kRegionFoot});
}

// Bones must be added in the order of BodyBone, because the parts name their bones by those
// constants while the parents here use the indices AddBone returns. Crown, fingertip, heel and toe
// only shape parts and get no bone.
static CFigure Build(const Body& b, int skinWidth, int skinHeight)
{
    CFigure f;
    int pelvis = f.AddBone(-1, b.pelvis);
    int chest = f.AddBone(pelvis, b.chest);
    f.AddBone(chest, b.neck);
    // The left side goes first: its three arm bones take indices 3 to 5, and the right side's take
    // 6 to 8.
    for (int side = 0; side < 2; ++side)
    {
        bool left = side == 0;
        int upper = f.AddBone(chest, left ? b.shoulder : Mirror(b.shoulder));
        int forearm = f.AddBone(upper, left ? b.elbow : Mirror(b.elbow));
        f.AddBone(forearm, left ? b.wrist : Mirror(b.wrist));
    }
    // Legs hang from the pelvis, not the chest, so they do not inherit the chest's motion.
    for (int side = 0; side < 2; ++side)
    {
        bool left = side == 0;
        int thigh = f.AddBone(pelvis, left ? b.hip : Mirror(b.hip));
        int shin = f.AddBone(thigh, left ? b.knee : Mirror(b.knee));
        f.AddBone(shin, left ? b.ankle : Mirror(b.ankle));
    }
    AddTorso(&f, b);
    AddArm(&f, b, kUpperArmL, true);
    AddArm(&f, b, kUpperArmR, false);
    AddLeg(&f, b, kThighL, true);
    AddLeg(&f, b, kThighR, false);
    // The mesh is built last, once the bones and parts are all in place.
    f.BuildMesh(skinWidth, skinHeight, SkinLayout());
    return f;
}

CFigure BuildSoldier(int skinWidth, int skinHeight)
{
    // The four factors have no default values, so each builder must set them all.
    Body b;
    b.pelvis = CVec3(0, 0, 3.0);
    b.chest = CVec3(0, 0, 7.5);
    b.neck = CVec3(0, 0, 21.2);
    b.crown = CVec3(0.4, 0, 31.0);
    b.shoulder = CVec3(0, 6.2, 19.5);
    b.elbow = CVec3(0, 7.0, 9.8);
    b.wrist = CVec3(0.3, 7.4, 0.8);
    b.fingertip = CVec3(0.6, 7.6, -4.2);
    b.hip = CVec3(0, 2.6, 1.5);
    b.knee = CVec3(0.4, 2.7, -11.0);
    b.ankle = CVec3(0, 2.7, -22.3);
    b.heel = CVec3(-1.6, 2.7, -23.7);
    b.toe = CVec3(5.2, 2.9, -23.7);
    // With the factors at 1 and no belly, the ring tables give the soldier's own sizes.
    b.torso = 1.0;
    b.limb = 1.0;
    b.jaw = 1.0;
    b.belly = 0.0;
    return Build(b, skinWidth, skinHeight);
}

CFigure BuildBrute(int skinWidth, int skinHeight)
{
    Body b;
    b.pelvis = CVec3(0, 0, 2.0);
    b.chest = CVec3(0, 0, 6.5);
    // The neck sits 2.2 ahead of the chest joint, which gives the brute a stoop.
    b.neck = CVec3(2.2, 0, 20.0);
    b.crown = CVec3(3.2, 0, 29.5);
    b.shoulder = CVec3(0.6, 8.4, 18.5);
    b.elbow = CVec3(0.4, 9.6, 7.0);
    b.wrist = CVec3(1.0, 10.0, -3.0);
    // The fingertips hang to -8.6, close to the knee at -11.5; the soldier's stop at -4.2.
    b.fingertip = CVec3(1.4, 10.2, -8.6);
    b.hip = CVec3(0, 3.4, 0.5);
    b.knee = CVec3(0.8, 3.7, -11.5);
    b.ankle = CVec3(0, 3.7, -22.0);
    b.heel = CVec3(-1.8, 3.7, -23.5);
    b.toe = CVec3(5.8, 4.1, -23.5);
    // This goes with the shoulder position: the widest chest ring reaches 6.1 * 1.38 = 8.4 to each
    // side, just where the shoulder joint sits. Change one and the other should follow.
    b.torso = 1.38;
    // The thigh's sideways half size becomes 2.2 * 1.45 = 3.19, still less than the hip's 3.4 from
    // the centre, so the thighs do not run into each other at rest.
    b.limb = 1.45;
    b.jaw = 1.3;
    b.belly = 1.0;
    return Build(b, skinWidth, skinHeight);
}
