// MD2TestWriter.h: builds small MD2 files in memory for the model's tests, benchmarks and fuzz
// seeds.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// One keyframe: its scale and translate and one packed (x, y, z) byte triple per vertex.
struct MD2TestFrame
{
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float translate[3] = {0.0f, 0.0f, 0.0f};
    std::string name = "frame";
    std::vector<std::array<uint8_t, 3>> packed;
};

// The records of a model; Build lays them out as header, skin names, texture coordinates,
// triangles, frames, GL commands. Without skins and GL commands the last frame ends the file and
// every shorter prefix cuts a record.
struct MD2TestModel
{
    int vertexCount = 0;
    std::vector<std::array<int16_t, 2>> texCoords;
    std::vector<std::array<uint16_t, 6>> triangles; // three vertex indices, three texcoord indices
    std::vector<MD2TestFrame> frames;
    int skinCount = 0;      // 64-byte names, all zero
    int glCommandWords = 0; // 32-bit words, all zero
};

// Header field offsets the tests patch.
const size_t kMD2Magic = 0, kMD2Version = 4, kMD2FrameBytes = 16, kMD2SkinCount = 20,
             kMD2VertexCount = 24, kMD2TexCoordCount = 28, kMD2TriangleCount = 32,
             kMD2GLCommandCount = 36, kMD2FrameCount = 40, kMD2SkinOffset = 44,
             kMD2TexCoordOffset = 48, kMD2TriangleOffset = 52, kMD2FrameOffset = 56,
             kMD2GLCommandOffset = 60, kMD2EndOffset = 64;

inline void PutU32(std::vector<unsigned char>& bytes, size_t offset, uint32_t value)
{
    if (bytes.size() < offset + 4)
        bytes.resize(offset + 4);
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = uint8_t(value >> (8 * i));
}

inline void PutI32(std::vector<unsigned char>& bytes, size_t offset, int32_t value)
{
    PutU32(bytes, offset, uint32_t(value));
}

inline void PutU16(std::vector<unsigned char>& bytes, size_t offset, uint16_t value)
{
    if (bytes.size() < offset + 2)
        bytes.resize(offset + 2);
    bytes[offset] = uint8_t(value);
    bytes[offset + 1] = uint8_t(value >> 8);
}

inline void PutF32(std::vector<unsigned char>& bytes, size_t offset, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutU32(bytes, offset, bits);
}

inline std::vector<unsigned char> BuildMD2(const MD2TestModel& model)
{
    const size_t headerBytes = 68;
    const int frameBytes = 40 + 4 * model.vertexCount;
    size_t skinOffset = headerBytes;
    size_t texCoordOffset = skinOffset + 64 * size_t(model.skinCount);
    size_t triangleOffset = texCoordOffset + 4 * model.texCoords.size();
    size_t frameOffset = triangleOffset + 12 * model.triangles.size();
    size_t glCommandOffset = frameOffset + size_t(frameBytes) * model.frames.size();
    size_t total = glCommandOffset + 4 * size_t(model.glCommandWords);
    std::vector<unsigned char> bytes(total, 0);
    std::memcpy(bytes.data(), "IDP2", 4);
    PutI32(bytes, kMD2Version, 8);
    PutI32(bytes, 8, 256); // skin size, not used by the reader
    PutI32(bytes, 12, 256);
    PutI32(bytes, kMD2FrameBytes, frameBytes);
    PutI32(bytes, kMD2SkinCount, model.skinCount);
    PutI32(bytes, kMD2VertexCount, model.vertexCount);
    PutI32(bytes, kMD2TexCoordCount, int(model.texCoords.size()));
    PutI32(bytes, kMD2TriangleCount, int(model.triangles.size()));
    PutI32(bytes, kMD2GLCommandCount, model.glCommandWords);
    PutI32(bytes, kMD2FrameCount, int(model.frames.size()));
    if (model.skinCount > 0)
        PutI32(bytes, kMD2SkinOffset, int(skinOffset));
    PutI32(bytes, kMD2TexCoordOffset, int(texCoordOffset));
    PutI32(bytes, kMD2TriangleOffset, int(triangleOffset));
    PutI32(bytes, kMD2FrameOffset, int(frameOffset));
    PutI32(bytes, kMD2GLCommandOffset, int(glCommandOffset));
    PutI32(bytes, kMD2EndOffset, int(total));
    for (size_t i = 0; i < model.texCoords.size(); ++i)
    {
        PutU16(bytes, texCoordOffset + 4 * i, uint16_t(model.texCoords[i][0]));
        PutU16(bytes, texCoordOffset + 4 * i + 2, uint16_t(model.texCoords[i][1]));
    }
    for (size_t i = 0; i < model.triangles.size(); ++i)
        for (int k = 0; k < 6; ++k)
            PutU16(bytes, triangleOffset + 12 * i + 2 * k, model.triangles[i][k]);
    for (size_t f = 0; f < model.frames.size(); ++f)
    {
        const MD2TestFrame& frame = model.frames[f];
        size_t at = frameOffset + size_t(frameBytes) * f;
        for (int k = 0; k < 3; ++k)
        {
            PutF32(bytes, at + 4 * k, frame.scale[k]);
            PutF32(bytes, at + 12 + 4 * k, frame.translate[k]);
        }
        std::strncpy(reinterpret_cast<char*>(&bytes[at + 24]), frame.name.c_str(), 16);
        for (int v = 0; v < model.vertexCount && size_t(v) < frame.packed.size(); ++v)
            for (int k = 0; k < 3; ++k)
                bytes[at + 40 + 4 * v + k] = frame.packed[v][k];
    }
    return bytes;
}

// A model of frameCount (at most 256) keyframes with a quad of four vertices (two triangles);
// keyframe f puts vertex v at (4 v, f + 100 for vertices 1 and 2, v) with scale 1 and translate 0,
// so y less its vertex's lift names the keyframe.
inline MD2TestModel QuadModel(int frameCount)
{
    MD2TestModel model;
    model.vertexCount = 4;
    model.texCoords = {{0, 0}, {64, 0}, {64, 32}, {0, 32}};
    model.triangles = {{0, 1, 2, 0, 1, 2}, {0, 2, 3, 0, 2, 3}};
    for (int f = 0; f < frameCount; ++f)
    {
        MD2TestFrame frame;
        frame.name = "run" + std::to_string(f);
        for (int v = 0; v < 4; ++v)
            frame.packed.push_back(
                {uint8_t(4 * v), uint8_t(f + (v == 1 || v == 2 ? 100 : 0)), uint8_t(v)});
        model.frames.push_back(frame);
    }
    return model;
}

// Writes bytes to path; false when the file cannot be written.
inline bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
