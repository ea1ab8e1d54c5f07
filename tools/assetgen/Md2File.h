// Md2File.h: writes a figure as an MD2 keyframe model with the standard 198-keyframe layout.
#pragma once

#include <string>

class CFigure;

// Poses the figure for every keyframe, stands it with its lowest point 25 units below the origin
// (plus any jump lift), quantises each keyframe into bytes and writes the file with one skin name
// and no GL commands. `heft` is passed to the poses (0 light, 1 heavy). Returns false on a write
// error.
bool WriteMd2(const CFigure& figure, double heft, int skinWidth, int skinHeight,
              const std::string& skinName, const std::string& path);
