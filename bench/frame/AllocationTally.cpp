// AllocationTally.cpp: frames counted one by one through CAllocationCounter.
#include "bench/frame/AllocationTally.h"

#include <algorithm>

#include "app/Engine.h"
#include "bench/frame/AllocationCounter.h"

// Wraps one engine frame in the counter and folds it in as a one-frame tally through Add, which
// also merges whole tallies. The counts are read after Stop, so the tally's own work stays out of
// them.
void CAllocationTally::CountFrame(CEngine* engine, float deltaTime)
{
    CAllocationCounter::Start();
    engine->RunFrame(deltaTime);
    CAllocationTally frame;
    frame.ownTotal = frame.ownMost = CAllocationCounter::Stop();
    frame.libraryTotal = frame.libraryMost = CAllocationCounter::LibraryAllocations();
    frame.frames = 1;
    frame.framesWithLibrary = frame.libraryTotal > 0 ? 1 : 0;
    Add(frame);
}

void CAllocationTally::Add(const CAllocationTally& other)
{
    ownTotal += other.ownTotal;
    // A maximum cannot be summed: totals 5 and 2 with maxima 3 and 2 become 7 and 3.
    ownMost = std::max(ownMost, other.ownMost);
    libraryTotal += other.libraryTotal;
    libraryMost = std::max(libraryMost, other.libraryMost);
    frames += other.frames;
    framesWithLibrary += other.framesWithLibrary;
}
