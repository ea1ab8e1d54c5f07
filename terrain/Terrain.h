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

    void Initialize(int size, float roughness);
    void OnUpdate(float deltaTime) override { (void)deltaTime; }
    void OnRender(CCamera* camera) override;
    void OnCollide(CObject* other) override { (void)other; }

    // Bilinear ground height in world units below (x, z). Finite everywhere; see Terrain.cpp for
    // what it answers off the grid.
    float HeightAt(float x, float z);

    // One offset drawn from the program's generator, from low up to just below high.
    static float RandomInRange(float low, float high);
    // Fills size x size samples by midpoint displacement, then normalises them onto 0 ... 1.
    static void GenerateHeightField(float* heights, int size, float roughness);
    // Rescales the samples onto 0 ... 1; leaves them unchanged when they are all equal.
    static void NormalizeHeights(float* heights, int size);

    // Read by the world and the entities.
    int size;             // samples per side
    float cellSize;       // world units between samples
    float heightScale;    // world height of a sample of 1
    float viewDistance;   // cells drawn each way of the camera; also sets the fog distances
    float textureRepeat;  // texture coordinate step per cell
    float* heights;       // size x size samples, row r along z, column c along x; owned
    CTexture groundTexture;
    float fogColor[4];
};
