// Motion.h: the 198 keyframes every character has, in the standard layout, and the pose of each.
#pragma once

#include <string>

#include "tools/assetgen/Figure.h"

// Number of keyframes in the layout (stand 0-39, run 40-45, ... death3 190-197).
const int kKeyframeCount = 198;

// Name stored in the file for a keyframe, e.g. "stand01" for 0 and "run01" for 40; empty outside
// the layout.
std::string KeyframeName(int frame);
// The pose of a keyframe for a figure built on the shared skeleton. `heft` is 0 for a light,
// upright figure and 1 for a heavy, stooped one. `lift` receives how far the figure is off the
// ground (jumps); otherwise 0.
CFigure::Pose KeyframePose(const CFigure& figure, int frame, double heft, double* lift);
