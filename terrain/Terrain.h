// Terrain.h: the fractal ground: a periodic height field drawn around the camera under fog.
#pragma once

#include "models/Texture.h"
#include "scene/Object.h"

class CTerrain : public CObject
{
  public:
    // Generates a size x size field (size a power of two) and loads "ground.tga".
    CTerrain(int size, float roughness);
    ~CTerrain() override;

    // The second half of construction: the heights, then "ground.tga" uploaded with repeat wrap (a
    // missing or bad image leaves the texture object empty and the ground plain white).
    void Initialize(int size, float roughness);
    void OnUpdate(float deltaTime) override { (void)deltaTime; }
    // Sets the fog, blend and texture state (left in force for the objects below) and draws one
    // strip per row of the cells within viewDistance cells of the camera; nothing when no row is in
    // reach.
    void OnRender(CCamera* camera) override;
    void OnCollide(CObject* other) override { (void)other; }

    // Builds the repeating, mipmapped ground texture object from whatever the record holds, leaving
    // the unpack alignment as it was; the object stays empty without pixels.
    static void UploadGroundTexture(CTexture* ground);

    // Bilinear ground height in world units below (x, z), wrapping across the last strip and
    // extrapolating the first cell for -cellSize < x, z < 0; off the grid, the height of the
    // nearest edge of the ground (a NaN coordinate counts as the edge at 0). Finite for every
    // input.
    float HeightAt(float x, float z);
    // HeightAt on a size x size field with the given spacing and scale; reads only those samples.
    static float HeightOnField(const float* heights, int size, float cellSize, float heightScale,
                               float x, float z);

    // One offset drawn from the program's generator, from low up to high (the rounding to float can
    // reach high itself; the fill uses RandomOffset, which stays below it).
    static float RandomInRange(float low, float high);
    // The same draw before rounding to float, as the fill adds it: low exactly for a draw of 0,
    // just below high for 32767.
    static double RandomOffset(float low, float high);
    // Fills size x size samples by midpoint displacement, then normalises them onto 0 ... 1.
    static void GenerateHeightField(float* heights, int size, float roughness);
    // The midpoint displacement alone, without the normalisation; takes (4^levels - 1) draws.
    static void FillHeightField(float* heights, int size, float roughness);
    // Rescales the samples onto 0 ... 1; leaves them unchanged when they are all equal.
    static void NormalizeHeights(float* heights, int size);

    // Read by the world and the entities.
    int size;            // samples per side
    float cellSize;      // world units between samples
    float heightScale;   // world height of a sample of 1
    float viewDistance;  // cells drawn each way of the camera; also sets the fog distances
    float textureRepeat; // texture coordinate step per cell
    float* heights;      // size x size samples, row r along z, column c along x; owned
    CTexture groundTexture;
    float fogColor[4];

  private:
    // Depth test, fog, blending, alpha function and the ground texture, in the order they are set.
    void SetRenderState();
    // The strip of row i's cells within reach of the eye's cell column px.
    void EmitRow(int i, double px);
    // The four textured vertices of cell (i, j), i and j below size - 1.
    void EmitCell(int i, int j);
};
