// AllocationCounter.cpp: replaces global operator new/delete and wraps malloc, calloc and realloc
// (--wrap) so that allocations on the measuring thread are counted; other threads (Mesa, OpenAL)
// are not.
#include "bench/frame/AllocationCounter.h"

#include <cstdlib>
#include <new>

extern "C" void* __real_malloc(size_t size);
extern "C" void* __real_calloc(size_t count, size_t size);
extern "C" void* __real_realloc(void* block, size_t size);

static thread_local bool counting = false;
static thread_local int64_t allocations = 0;

void CAllocationCounter::Start()
{
    allocations = 0;
    counting = true;
}

int64_t CAllocationCounter::Stop()
{
    counting = false;
    return allocations;
}

static void* Allocate(size_t size)
{
    if (counting)
        ++allocations;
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
    return Allocate(size);
}
void* operator new[](size_t size)
{
    return Allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    if (counting)
        ++allocations;
    return __real_malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    if (counting)
        ++allocations;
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
