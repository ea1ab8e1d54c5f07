// World.h: the world: owns the terrain (the scene's root), the characters below it and the ambient
// sound.
#pragma once

class CCamera;
class CEntity;
class CSound;
class CSoundSystem;
class CTerrain;

class CWorld
{
  public:
    // Creates the terrain and populates the scene: two characters, the sound system and the ambient
    // sound, already playing. When the sound cannot be set up (the user has been told), it loads no
    // model, plays nothing and leaves populated false.
    explicit CWorld(CCamera* camera);
    // Stops the sound, then deletes the terrain with everything below it, the sound system and the
    // sound.
    ~CWorld();
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // The next frame's clear colour, then every object's OnPrepare (animation state, collisions).
    void Prepare();
    // Keeps the camera 10 units above the ground, then every object's OnUpdate.
    void Update(float deltaTime);
    // Draws the terrain, then everything attached below it.
    void Render(CCamera* camera);

    CTerrain* terrain;         // owned: the root of the scene tree
    CCamera* camera;           // not owned
    CEntity* entity1;          // a child of the terrain, deleted with it
    CEntity* entity2;          // likewise
    CSoundSystem* soundSystem; // owned
    CSound* ambientSound;      // owned
    bool populated;            // false when the sound could not be set up

  private:
    void Populate();
};
