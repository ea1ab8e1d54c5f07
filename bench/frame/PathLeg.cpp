// PathLeg.cpp: the frame benchmarks' camera legs.
#include "bench/frame/PathLeg.h"

#include <cstring>

#include "scene/Camera.h"

const std::vector<PathLeg>& PathLegs()
{
    static const std::vector<PathLeg> legs = {
        // The program's own start view: a corner of the ground, looking along its edge.
        {"start-0-0", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        // Above the characters' path, looking back toward the origin where they start: the
        // widest view, every cell within the view distance drawn.
        {"still-2000-2000", 2000.0f, 2000.0f, 225.0f, 0.0f, 0.0f},
        // From there toward the origin at 120 units a second.
        {"fly-from-2000-2000", 2000.0f, 2000.0f, 225.0f, 120.0f, 0.0f},
        // Turning on the spot there, 1.5 degrees a frame.
        {"turn-at-2000-2000", 2000.0f, 2000.0f, 225.0f, 0.0f, 1.5f},
    };
    return legs;
}

std::vector<const PathLeg*> ChosenLegs(const char* name)
{
    std::vector<const PathLeg*> legs;
    for (const PathLeg& leg : PathLegs())
        if (!name || std::strcmp(name, leg.name) == 0)
            legs.push_back(&leg);
    return legs;
}

void PlaceCamera(CCamera* camera, const PathLeg& leg)
{
    camera->position = CVector3(leg.x, camera->position.y, leg.z);
    camera->yaw = leg.yaw;
    camera->pitch = 0.0f;
    camera->velocity = CVector3(0.0f, 0.0f, 0.0f);
    camera->acceleration = CVector3(0.0f, 0.0f, 0.0f);
}

void SteerCamera(CCamera* camera, const PathLeg& leg)
{
    camera->velocity = CVector3(0.0f, 0.0f, leg.forwardSpeed);
    camera->yaw += leg.turnRate;
}
