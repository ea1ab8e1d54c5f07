// GlContext.h: the one headless Mesa OpenGL context that every GL test draws into.
#pragma once

#include <vector>

// Width and height of the pbuffer the context draws into.
const int kGlTestWidth = 800;
const int kGlTestHeight = 600;

// Reads the colour buffer as RGBA bytes, bottom row first.
std::vector<unsigned char> ReadPixels();
