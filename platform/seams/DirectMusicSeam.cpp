// DirectMusicSeam.cpp: the switches that make the stand-in's creation steps fail for tests.
#include "platform/seams/DirectMusicSeam.h"

static bool failing[DMSTEP_COUNT];

void DirectMusicSeamFail(EDirectMusicStep step, bool fail)
{
    if (step >= 0 && step < DMSTEP_COUNT)
        failing[step] = fail;
}

void DirectMusicSeamReset()
{
    for (bool& f : failing)
        f = false;
}

bool DirectMusicStepFails(EDirectMusicStep step)
{
    return step >= 0 && step < DMSTEP_COUNT && failing[step];
}
