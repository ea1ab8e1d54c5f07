// ModelTriangle.h: one triangle of an MD2 model, laid out as the file's 12-byte triangle record.
#pragma once

#include <cstdint>

// Three indices into a keyframe's vertices, then three into the model's texture coordinates.
struct ModelTriangle
{
    uint16_t vertexIndex[3];
    uint16_t texCoordIndex[3];
};
