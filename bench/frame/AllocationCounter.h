// AllocationCounter.h: counts the heap allocations made on the calling thread while counting is on,
// the program's own apart from the libraries'.
#pragma once

#include <cstdint>

class CAllocationCounter
{
  public:
    // Starts counting the calling thread's allocations from zero: the program's own code's (engine,
    // platform layer, benchmark: operator new, malloc, calloc, realloc) and, apart, the operator
    // new calls made from inside libraries (Mesa's shader compiler, say); the libraries' malloc
    // calls are not seen.
    static void Start();
    // Stops counting and returns the program's own allocations since Start.
    static int64_t Stop();
    // The libraries' operator new calls between the last Start and Stop.
    static int64_t LibraryAllocations();
};
