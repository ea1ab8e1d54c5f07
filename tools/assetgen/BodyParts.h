// BodyParts.h: the bones every character shares and the skin regions its parts are painted from.
#pragma once

// Bone indices, parents before children (the animation addresses bones by these).
enum BodyBone
{
    kPelvis,
    kChest,
    kHead,
    kUpperArmL,
    kForearmL,
    kHandL,
    kUpperArmR,
    kForearmR,
    kHandR,
    kThighL,
    kShinL,
    kFootL,
    kThighR,
    kShinR,
    kFootR,
    kBoneCount
};

// Skin regions; left and right limbs share one region each.
enum SkinRegion
{
    kRegionHead,
    kRegionChest,
    kRegionPelvis,
    kRegionUpperArm,
    kRegionForearm,
    kRegionHand,
    kRegionThigh,
    kRegionShin,
    kRegionFoot,
    kRegionCount
};
