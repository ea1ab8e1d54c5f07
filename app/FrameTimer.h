// FrameTimer.h: the frame timer's record: the performance counter at its creation and the counter's
// frequency.
#pragma once

#include <cstdint>

class CFrameTimer
{
  public:
    CFrameTimer() : startCount(0), frequency(0) {}

    int64_t startCount; // counter value when the timer was made
    int64_t frequency;  // counts per second; 0 when the counter is not available
};
