// StepClock.h: the time the engine's own frame cycle spends in each of its steps, taken around its
// calls.
#pragma once

// The steps of a frame, in the order the cycle runs them.
enum FrameStep
{
    kStepPoll,
    kStepPrepare,
    kStepWorldPrepare,
    kStepCamera,
    kStepWorldUpdate,
    kStepRender,
    kStepSwap,
    kStepCount
};

class CStepClock
{
  public:
    // All steps at zero, not running.
    CStepClock();

    // From now on the time of every step the engine runs is added to this clock (one clock runs at
    // a time).
    void Start();
    // Ends the timing; the steps run after this are not counted.
    void Stop();
    // The clock that is running, or null.
    static CStepClock* Running();
    // Seconds since an arbitrary start, from the monotonic clock.
    static double Now();
    // A step's name for the report.
    static const char* Name(FrameStep step);

    // Adds the time from its making to its end to one step of the clock that was running when it
    // was made; nothing when none was.
    class Scope
    {
      public:
        explicit Scope(FrameStep step);
        ~Scope();

      private:
        CStepClock* clock;
        FrameStep step;
        double start;
    };

    // Seconds per step, summed over every call of the step while this clock ran.
    double seconds[kStepCount];
};
