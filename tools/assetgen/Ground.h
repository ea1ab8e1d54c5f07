// Ground.h: the painter of the terrain's repeating grass-and-earth texture.
#pragma once

class CImage;

// Paints a size x size ground texture that tiles without a seam (size a power of two, at least 64).
CImage PaintGround(int size);
