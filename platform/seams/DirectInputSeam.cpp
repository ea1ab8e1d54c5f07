// DirectInputSeam.cpp: the switch that makes DirectInput8Create fail and the count of live
// DirectInput objects, for tests.
#include "platform/seams/DirectInputSeam.h"

static bool failCreate = false;
static int liveObjects = 0;

void DirectInputSeamFailCreate(bool fail)
{
    failCreate = fail;
}

int DirectInputSeamLiveObjects()
{
    return liveObjects;
}

bool DirectInputSeamCreateFails()
{
    return failCreate;
}

void DirectInputSeamCount(int change)
{
    liveObjects += change;
}
