// InputLatch.h: CInputLatch, how the DirectInput keys or mouse buttons of every backend read: down
// while held, and down once more when pressed and let go since the last read.
#pragma once

#include "platform/wintypes.h"

class CInputLatch
{
  public:
    // The most keys a latch holds: every DirectInput key code.
    static const int maxCount = 256;

    // A latch of `count` keys or buttons (at most maxCount), none pressed.
    explicit CInputLatch(int count);

    // The key or button went down: the next read shows it down, even when it is let go before.
    // Nothing for an index outside the latch.
    void Press(int index);
    // Forgets the presses not yet read.
    void Clear();
    // Writes the latch's `count` states: 0x80 for each one that `held` says is down now or that was
    // pressed since the last read, 0 for the others; then forgets the presses.
    void Read(const bool* held, BYTE* states);

  private:
    int count;
    bool pressed[maxCount];
};
