// DirectInputSeam.h: test hooks of the DirectInput stand-in (failing creation, counting live
// objects).
#pragma once

// While set, DirectInput8Create fails with DIERR_GENERIC and creates nothing, as on a machine
// without DirectInput; lets tests reach the system's fallback to window messages.
void DirectInputSeamFailCreate(bool fail);
// How many DirectInput interfaces and devices of the layer are alive (created and not yet fully
// released).
int DirectInputSeamLiveObjects();

// The layer's side: whether DirectInput8Create is to fail now.
bool DirectInputSeamCreateFails();
// Counts a DirectInput interface or device made (+1) or gone (-1).
void DirectInputSeamCount(int change);
