// PathLeg.h: the camera legs the frame benchmarks run, natively and in the browser: where each puts
// the camera and what it sets on it before every frame.
#pragma once

#include <vector>

class CCamera;

// One leg of the camera path, named by where it is: where the camera is put at its start, and what
// is set on the camera before each frame.
struct PathLeg
{
    const char* name;
    float x, z, yaw;    // the camera's place and heading at the start of the leg
    float forwardSpeed; // camera velocity.z, set every frame
    float turnRate;     // degrees of yaw added every frame
};

// Every leg, in the order the benchmarks run them.
const std::vector<PathLeg>& PathLegs();
// The legs to run: all of them for a null name, else the one named (none for an unknown name).
std::vector<const PathLeg*> ChosenLegs(const char* name);
// Puts the camera at the leg's start, level and at rest; its height stays the world's.
void PlaceCamera(CCamera* camera, const PathLeg& leg);
// Sets the leg's speed and turn on the camera, before each frame.
void SteerCamera(CCamera* camera, const PathLeg& leg);
