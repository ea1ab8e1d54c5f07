// LegFigures.h: the timed samples of one leg of the frame benchmark (or of all legs together) and
// the figures printed from them.
#pragma once

#include <vector>

#include "bench/frame/AllocationTally.h"

// The times of one cycle, in seconds.
struct CycleSample
{
    double frame;        // the engine's frame
    double floor;        // the replay of a recent frame's calls
    double stubbedFrame; // the engine's frame with OpenGL stubbed
    double stubbedFloor; // the replay with OpenGL stubbed
    double stubbedCalls; // the replay's calls alone (constant arguments), stubbed
};

class CLegFigures
{
  public:
    // Adds one cycle's times.
    void Add(const CycleSample& sample);
    // Adds another leg's samples and allocations.
    void Append(const CLegFigures& other);
    // Prints the frame and floor times and frame / floor with their spread, the times with OpenGL
    // stubbed, and the own CPU of the engine and of the replay (beyond making their calls) as
    // shares of the frame, each line headed by the name.
    void Print(const char* name) const;

    std::vector<double> frames, floors, stubbedFrames, stubbedFloors, stubbedCalls;
    CAllocationTally allocations; // the frames of the leg but the recorded ones
};
