// Feedback.h: the polygons of a GL_3D_COLOR_TEXTURE feedback buffer, for the tests that read what
// was drawn back in feedback mode.
#pragma once

#include <vector>

// Floats of one fed-back corner: window x, y and depth, colour r, g, b, a, texture s, t, r, q.
constexpr int kFedCornerFloats = 11;

// The polygons in the first used floats of buffer, each as the start of its corners' floats. A
// token other than a polygon's fails the test and ends the list.
std::vector<std::vector<const float*>> ReadFeedbackPolygons(const std::vector<float>& buffer,
                                                            int used);
