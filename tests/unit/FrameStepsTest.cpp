// FrameStepsTest.cpp: how the engine splits a frame's time into simulation steps.
#include "app/Engine.h"

#include <gtest/gtest.h>

TEST(FrameSteps, AFrameIsSimulatedInEqualStepsOfAtMostATenthUpToOneSecond)
{
    struct Case
    {
        float deltaTime;
        int steps;
        float stepTime;
    } cases[] = {
        // Ordinary frames are one step of exactly their own time.
        {0.0f, 1, 0.0f},
        {0.0033f, 1, 0.0033f},
        {0.016f, 1, 0.016f},
        {0.1f, 1, 0.1f},
        // Longer ones are cut into equal steps no longer than a tenth.
        {0.1001f, 2, 0.05005f},
        {0.25f, 3, 0.25f / 3},
        {0.83f, 9, 0.83f / 9},
        {1.0f, 10, 0.1f},
        // Past a second only one second is simulated, however long the stall.
        {1.5f, 10, 0.1f},
        {20.0f, 10, 0.1f},
        {1e9f, 10, 0.1f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CEngine::SimulationSteps(c.deltaTime), c.steps) << c.deltaTime;
        EXPECT_FLOAT_EQ(CEngine::SimulationStepTime(c.deltaTime), c.stepTime) << c.deltaTime;
    }
    // A one-step frame keeps its time bit for bit.
    EXPECT_EQ(CEngine::SimulationStepTime(0.016f), 0.016f);
}
