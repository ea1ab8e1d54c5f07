// Entity.h: the animated character: an MD2 model that walks along its heading on the terrain.
#pragma once

#include "models/MD2Model.h"

class CCamera;
class CSound;

class CEntity : public CMD2Model
{
  public:
    // The animation states that OnPrepare applies (animState), with the keyframes each shows.
    enum State
    {
        kStanding = 0,      // 0 ... 38; a collision with another entity sets it
        kKeepRange = 1,     // the range and the speed as they are
        kRunning = 2,       // 40 ... 45, walking at 15 units a second; the world sets it
        kJumping = 3,       // 67 ... 72
        kStandingShort = 4, // 0 ... 4
    };

    // Heading 0, range (0, 39) at 7 keyframes per second, radius 6.25, blend 3 until Load resets
    // it.
    CEntity();
    // Deletes the sounds array when set, then the model's data.
    ~CEntity() override;

    // Walks distance deltaTime x velocity.z along the heading; a heading of +-360 or beyond becomes
    // 0 after this call's angle is taken. Keeps deltaTime, and adds it to the time the next render
    // animates by.
    void OnUpdate(float deltaTime) override;
    // Places the model at position, turned to the heading and upright, at a quarter scale, and
    // draws it, moving the animation on by animSpeed x the time of every update since the last
    // render (one frame's time when each frame is one update).
    void OnRender(CCamera* camera) override;
    // Another CEntity (exact type) stops this one in kStanding; the CTerrain (exact type) sets its
    // height so the sphere rests on the ground; any other object changes nothing.
    void OnCollide(CObject* other) override;
    // Reseeds the program's generator, applies the state table, then searches the whole tree.
    void OnPrepare() override;
    // Loads as CMD2Model::Load does; a loaded model with too few keyframes for the run or the stand
    // (which the world and a collision select) also gets one line on standard error.
    bool Load(const char* modelFile, const char* skinFile);

    // Shared with the world.
    float heading;       // degrees; moves along (cos, 0, sin) in world x and z
    CSound* sounds;      // owned array (delete[]); nothing fills it
    int animStart;       // first keyframe of the range
    int animEnd;         // end keyframe of the range, not shown
    float lastDeltaTime; // seconds, from the latest OnUpdate
    float animSpeed;     // keyframes per second

  private:
    // Seconds of OnUpdate since the last OnRender: a long frame simulated in several steps still
    // moves the legs as far as the body.
    float timeSinceRender;

    // Sets the range (and for kRunning the speed) that animState selects; others change nothing.
    void ApplyState();
    // Reports the first of the run and the stand that the model lacks keyframes for; true when it
    // has enough for both.
    bool CheckKeyframes(const char* modelFile) const;
};
