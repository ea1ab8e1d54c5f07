// Characters.h: the two figures of the demo, built on the shared skeleton with their own
// proportions.
#pragma once

#include <vector>

#include "tools/assetgen/Figure.h"

// The skin layout both characters use (indexed by SkinRegion), in fractions of the skin.
std::vector<CFigure::Region> SkinLayout();
// The soldier: slim, upright, about 56 units tall, feet 25 units below the origin, facing +x.
CFigure BuildSoldier(int skinWidth, int skinHeight);
// The ogre-like brute: broader, longer-armed, heavy-jawed and stooped, the same height class.
CFigure BuildBrute(int skinWidth, int skinHeight);
