// DirectMusicSeam.h: a test seam of the DirectMusic stand-in that makes chosen creation steps fail.
// Only the test programs' build of the layer has it (PLATFORM_TEST_SEAMS); in the shipped layer no
// step fails and the seam leaves no code behind.
#pragma once

// The creation steps that can be made to fail.
enum EDirectMusicStep
{
    DMSTEP_CREATE_LOADER,      // CoCreateInstance of the loader
    DMSTEP_CREATE_PERFORMANCE, // CoCreateInstance of the performance
    DMSTEP_CREATE_AUDIOPATH,   // CreateStandardAudioPath
    DMSTEP_GET_LISTENER,       // GetObjectInPath for the 3D listener
    DMSTEP_GET_BUFFER,         // GetObjectInPath for the 3D buffer
    DMSTEP_LOAD_OBJECT,        // LoadObjectFromFile
    DMSTEP_COUNT
};

// Makes the step fail (E_FAIL) on every later call while failing is true.
void DirectMusicSeamFail(EDirectMusicStep step, bool failing);
// Lets every step succeed again.
void DirectMusicSeamReset();

#ifdef PLATFORM_TEST_SEAMS
// The layer's side: whether the seam makes this step fail now.
bool DirectMusicStepFails(EDirectMusicStep step);
#else
// The shipped layer's side: no step fails. A macro, so that no function of the seam is left in any
// build, optimised or not.
#define DirectMusicStepFails(step) (static_cast<void>(step), false)
#endif
