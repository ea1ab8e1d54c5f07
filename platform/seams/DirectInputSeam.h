// DirectInputSeam.h: test hooks of the DirectInput stand-in (failing creation, counting live
// objects). Only the test programs' build of the layer has them (PLATFORM_TEST_SEAMS); in the
// shipped layer the layer's side does nothing and leaves no code behind.
#pragma once

// While set, DirectInput8Create fails with DIERR_GENERIC and creates nothing, as on a machine
// without DirectInput; lets tests reach the system's fallback to window messages.
void DirectInputSeamFailCreate(bool fail);
// How many DirectInput interfaces and devices of the layer are alive (created and not yet fully
// released).
int DirectInputSeamLiveObjects();

#ifdef PLATFORM_TEST_SEAMS
// The layer's side: whether DirectInput8Create is to fail now.
bool DirectInputSeamCreateFails();
// Counts a DirectInput interface or device made (+1) or gone (-1).
void DirectInputSeamCount(int change);
#else
// The shipped layer's side: creation never fails and nothing is counted. Macros, so that no
// function of the seam is left in any build, optimised or not.
#define DirectInputSeamCreateFails() false
#define DirectInputSeamCount(change) static_cast<void>(change)
#endif
