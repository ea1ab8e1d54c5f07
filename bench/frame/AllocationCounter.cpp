// AllocationCounter.cpp: replaces global operator new/delete and wraps malloc, calloc and realloc
// (--wrap) so that allocations on the measuring thread are counted; other threads (Mesa, OpenAL)
// are not. An operator new is the program's own when it is called from the executable's code.
#include "bench/frame/AllocationCounter.h"

#include <cstdlib>
#include <new>

extern "C" void* __real_malloc(size_t size);
extern "C" void* __real_calloc(size_t count, size_t size);
extern "C" void* __real_realloc(void* block, size_t size);

// The bounds of the executable's code, from the linker.
extern "C" char __executable_start;
extern "C" char etext;

static thread_local bool counting = false;
static thread_local int64_t allocations = 0;
static thread_local int64_t libraryAllocations = 0;

void CAllocationCounter::Start()
{
    allocations = 0;
    libraryAllocations = 0;
    counting = true;
}

int64_t CAllocationCounter::Stop()
{
    counting = false;
    return allocations;
}

int64_t CAllocationCounter::LibraryAllocations()
{
    return libraryAllocations;
}

// Counts one operator new called from the given code address.
static void CountNew(const void* caller)
{
    if (!counting)
        return;
    const char* code = static_cast<const char*>(caller);
    if (code >= &__executable_start && code < &etext)
        ++allocations;
    else
        ++libraryAllocations;
}

static void* Allocate(size_t size, const void* caller)
{
    CountNew(caller);
    void* block = __real_malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    return block;
}

extern "C" void* __wrap_malloc(size_t size)
{
    if (counting)
        ++allocations;
    return __real_malloc(size);
}

extern "C" void* __wrap_calloc(size_t count, size_t size)
{
    if (counting)
        ++allocations;
    return __real_calloc(count, size);
}

extern "C" void* __wrap_realloc(void* block, size_t size)
{
    if (counting)
        ++allocations;
    return __real_realloc(block, size);
}

void* operator new(size_t size)
{
    return Allocate(size, __builtin_return_address(0));
}
void* operator new[](size_t size)
{
    return Allocate(size, __builtin_return_address(0));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    CountNew(__builtin_return_address(0));
    return __real_malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    CountNew(__builtin_return_address(0));
    return __real_malloc(size ? size : 1);
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, size_t) noexcept
{
    std::free(block);
}
