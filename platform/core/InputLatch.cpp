// InputLatch.cpp: the latch of DirectInput's keys and buttons, alike for every backend.
#include "platform/core/InputLatch.h"

#include <algorithm>

CInputLatch::CInputLatch(int count) : count(std::min(std::max(count, 0), maxCount))
{
    Clear();
}

void CInputLatch::Press(int index)
{
    if (index >= 0 && index < count)
        pressed[index] = true;
}

void CInputLatch::Clear()
{
    std::fill(pressed, pressed + maxCount, false);
}

void CInputLatch::Read(const bool* held, BYTE* states)
{
    for (int i = 0; i < count; ++i)
        states[i] = held[i] || pressed[i] ? 0x80 : 0;
    Clear();
}
