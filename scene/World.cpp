// World.cpp: the world's construction and population, its three passes and its teardown.
#include "scene/World.h"

#include "audio/Sound.h"
#include "audio/SoundSystem.h"
#include "models/Entity.h"
#include "platform/dmusici.h"
#include "platform/gl.h"
#include "scene/Camera.h"
#include "terrain/Terrain.h"

// Builds the scene under the terrain and starts each pass as a tree walk there, so an object takes
// part just by being attached below. Setup depends on sound: a failure returns early, with the
// entities attached but no models loaded. The entities are not deleted here, since the terrain's
// destructor removes its whole subtree.
static const float kCameraHeight = 10.0f;

CWorld::CWorld(CCamera* camera)
    : terrain(nullptr), camera(camera), entity1(nullptr), entity2(nullptr), soundSystem(nullptr),
      ambientSound(nullptr), populated(false)
{
    terrain = new CTerrain(256, 0.4f);
    Populate();
}

void CWorld::Populate()
{
    entity1 = new CEntity();
    entity2 = new CEntity();
    soundSystem = new CSoundSystem();
    bool soundReady = soundSystem->Initialize(NULL);
    entity1->AttachTo(terrain);
    entity2->AttachTo(terrain);
    if (!soundReady)
        return;

    // The sound is kept even when its segment is null, so the destructor still frees it; after a
    // failed Initialize the pointer stays null, which delete ignores.
    ambientSound = soundSystem->CreateSound("ambient.wav", false);
    if (!ambientSound->segment)
        return;
    // The ambience starts before the models load.
    soundSystem->Play(ambientSound, DMUS_SEG_REPEAT_INFINITE);

    entity1->Load("models\\sodf8\\tris.md2", "models\\sodf8\\abarlith.pcx");
    entity1->SetState(CEntity::kRunning);
    entity1->heading = 45.0f;
    entity2->Load("models\\ogro\\tris.md2", "models\\ogro\\ogrobase.pcx");
    entity2->SetState(CEntity::kRunning);
    entity2->heading = 225.0f;
    entity2->position = CVector3(200.0f, 0.0f, 200.0f);
    populated = true;
}

CWorld::~CWorld()
{
    if (soundSystem)
        soundSystem->StopAll();
    delete terrain;
    delete soundSystem;
    delete ambientSound;
}

void CWorld::Prepare()
{
    glClearColor(terrain->fogColor[0], terrain->fogColor[1], terrain->fogColor[2],
                 terrain->fogColor[3]);
    terrain->PrepareTree();
}

void CWorld::Update(float deltaTime)
{
    // Samples run from 0 to 1 and are scaled by 175, so on the grid the eye lies between y 10 and
    // 185.
    camera->position.y = terrain->HeightAt(camera->position.x, camera->position.z) + kCameraHeight;
    terrain->UpdateTree(deltaTime);
}

void CWorld::Render(CCamera* camera)
{
    terrain->RenderTree(camera);
}
