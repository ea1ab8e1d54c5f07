// fuzz_md2.cpp: feeds arbitrary bytes to the MD2 decoder and decodes every accepted file in full.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "models/MD2Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so the sanitizer sees any read past the file's end.
    std::vector<unsigned char> bytes(data, data + size);
    MD2File file;
    std::string reason;
    if (!CMD2Model::ParseFile(bytes.data(), bytes.size(), &file, &reason))
        return 0;
    const MD2Header& h = file.header;
    std::vector<CVector3> vertices(size_t(h.frameCount) * size_t(h.vertexCount));
    std::vector<TexCoord> texCoords(size_t(h.texCoordCount));
    std::vector<ModelTriangle> triangles(size_t(h.triangleCount));
    CMD2Model::DecodeVertices(file, vertices.data());
    CMD2Model::DecodeTexCoords(file, 256.0f, 128.0f, texCoords.data());
    CMD2Model::DecodeTriangles(file, triangles.data());
    for (int f = 0; f < h.frameCount; ++f)
        CMD2Model::FrameName(file, f);
    // md2info's further checks of the blocks the loader skips.
    CMD2Model::CheckUnreadBlocks(file, &reason);
    // Every accepted triangle must index inside the decoded arrays, as drawing relies on.
    for (const ModelTriangle& t : triangles)
        for (int k = 0; k < 3; ++k)
            if (t.vertexIndex[k] >= h.vertexCount || t.texCoordIndex[k] >= h.texCoordCount)
                __builtin_trap();
    return 0;
}
