// AllocationTally.h: the allocations of the engine's frames run so far, the program's own apart
// from the libraries'.
#pragma once

#include <cstdint>

class CEngine;

class CAllocationTally
{
  public:
    // Runs one frame of the engine with the allocation counter on and adds what it allocated.
    void CountFrame(CEngine* engine, float deltaTime);
    // Adds another tally's frames.
    void Add(const CAllocationTally& other);

    int64_t ownTotal = 0;     // allocations of the program's own code
    int64_t ownMost = 0;      // ... in the frame with the most
    int64_t libraryTotal = 0; // operator new calls from inside libraries
    int64_t libraryMost = 0;  // ... in the frame with the most
    int frames = 0;
    int framesWithLibrary = 0; // frames with any library operator new
};
