// Entity.cpp: the character's walk, its collision reactions, its state table and its drawing.
#include "models/Entity.h"

#include <cmath>
#include <ctime>
#include <typeinfo>

#include "audio/Sound.h"
#include "platform/gl.h"
#include "terrain/Random.h"
#include "terrain/Terrain.h"

static const float kDegreesToRadians = 0.017453292f;
static const float kRunSpeed = 15.0f;
static const float kModelScale = 0.25f;

CEntity::CEntity()
    : heading(0.0f), sounds(nullptr), animStart(0), animEnd(39), lastDeltaTime(0.0f), animSpeed(7.0f)
{
    blend = 3.0f;
    radius = 6.25f;
}

CEntity::~CEntity() { delete[] sounds; }

void CEntity::OnUpdate(float deltaTime)
{
    float angle = heading * kDegreesToRadians;
    float distance = deltaTime * velocity.z;
    if (heading >= 360.0f || heading <= -360.0f)
        heading = 0.0f;
    lastDeltaTime = deltaTime;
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
    Animate(animStart, animEnd, animSpeed * lastDeltaTime);
}

void CEntity::OnCollide(CObject* other)
{
    // Exact types: a class derived from either would not count.
    if (typeid(*other) == typeid(CEntity))
    {
        animState = 0;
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
    switch (animState)
    {
    case 0:
        animStart = 0;
        animEnd = 39;
        break;
    case 2:
        animStart = 40;
        animEnd = 46;
        velocity = CVector3(0.0f, 0.0f, kRunSpeed);
        break;
    case 3:
        animStart = 67;
        animEnd = 73;
        break;
    case 4:
        animStart = 0;
        animEnd = 5;
        break;
    default: // 1 and unknown states keep the range and the speed
        break;
    }
}

void CEntity::OnPrepare()
{
    SeedRandom(unsigned(std::time(nullptr)));
    ApplyState();
    CObject::OnPrepare();
}
