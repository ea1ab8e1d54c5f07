// AllocationCounter.h: counts the heap allocations made on the calling thread while counting is on.
#pragma once

#include <cstdint>

class CAllocationCounter
{
  public:
    // Starts counting the calling thread's operator new, malloc, calloc and realloc calls from zero
    // (malloc and friends only where the caller's code was linked with the wrappers: the engine and
    // platform).
    static void Start();
    // Stops counting and returns how many allocations were made since Start.
    static int64_t Stop();
};
