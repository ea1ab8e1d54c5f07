// Entity.cpp: the character's walk, its collision reactions, its state table and its drawing.
#include "models/Entity.h"

#include <cmath>
#include <ctime>
#include <typeinfo>

#include "audio/Sound.h"
#include "models/FileReport.h"
#include "platform/gl.h"
#include "terrain/Random.h"
#include "terrain/Terrain.h"

static const float kDegreesToRadians = 0.017453292f;
static const float kRunSpeed = 15.0f;
static const float kModelScale = 0.25f;

// A state's keyframe range: first shown, and end, which is not shown but must be a keyframe of the
// model.
struct SStateRange
{
    int state;
    int start;
    int end;
    const char* name; // for reports on models that cannot show it
};

static const SStateRange kStateRanges[] = {
    {CEntity::kStanding, 0, 39, "the stand"},
    {CEntity::kRunning, 40, 46, "the run"},
    {CEntity::kJumping, 67, 73, "the jump"},
    {CEntity::kStandingShort, 0, 5, "the short stand"},
};

// The range of state; null for kKeepRange and for states the entity does not know.
static const SStateRange* RangeOf(int state)
{
    for (const SStateRange& range : kStateRanges)
        if (range.state == state)
            return &range;
    return nullptr;
}

CEntity::CEntity()
    : heading(0.0f), sounds(nullptr), animStart(0), animEnd(39), lastDeltaTime(0.0f),
      animSpeed(7.0f), timeSinceRender(0.0f)
{
    blend = 3.0f;
    radius = 6.25f;
}

CEntity::~CEntity()
{
    delete[] sounds;
}

void CEntity::OnUpdate(float deltaTime)
{
    float angle = heading * kDegreesToRadians;
    float distance = deltaTime * velocity.z;
    if (heading >= 360.0f || heading <= -360.0f)
        heading = 0.0f;
    lastDeltaTime = deltaTime;
    timeSinceRender += deltaTime;
    position.x += distance * std::cos(angle);
    position.z += distance * std::sin(angle);
}

void CEntity::OnRender(CCamera* camera)
{
    (void)camera;
    glTranslatef(position.x, position.y, position.z);
    glRotatef(-heading, 0.0f, 1.0f, 0.0f);
    // The model's z axis is its up: turn it onto the world's y.
    glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
    glScalef(kModelScale, kModelScale, kModelScale);
    // With one update since the last render this is exactly animSpeed x lastDeltaTime.
    Animate(animStart, animEnd, animSpeed * timeSinceRender);
    timeSinceRender = 0.0f;
}

void CEntity::OnCollide(CObject* other)
{
    // Exact types: a class derived from either would not count.
    if (typeid(*other) == typeid(CEntity))
    {
        animState = kStanding;
        velocity = CVector3(0.0f, 0.0f, 0.0f);
    }
    if (typeid(*other) == typeid(CTerrain))
    {
        CTerrain* terrain = static_cast<CTerrain*>(other);
        position.y = terrain->HeightAt(position.x, position.z) + radius;
    }
}

void CEntity::ApplyState()
{
    const SStateRange* range = RangeOf(animState);
    if (!range)
        return; // kKeepRange and unknown states keep the range and the speed
    animStart = range->start;
    animEnd = range->end;
    if (animState == kRunning)
        velocity = CVector3(0.0f, 0.0f, kRunSpeed);
}

void CEntity::OnPrepare()
{
    SeedRandom(unsigned(std::time(nullptr)));
    ApplyState();
    CObject::OnPrepare();
}

bool CEntity::Load(const char* modelFile, const char* skinFile)
{
    bool loaded = CMD2Model::Load(modelFile, skinFile);
    if (loaded)
        CheckKeyframes(modelFile);
    return loaded;
}

bool CEntity::CheckKeyframes(const char* modelFile) const
{
    // The world sets the run and a collision the stand. The run needs more keyframes, so a model
    // short of both is reported for the run.
    for (int state : {kRunning, kStanding})
    {
        const SStateRange* range = RangeOf(state);
        if (frameCount <= range->end)
        {
            ReportFileProblem("model", modelFile, "%d keyframes, %s needs %d", frameCount,
                              range->name, range->end + 1);
            return false;
        }
    }
    return true;
}
