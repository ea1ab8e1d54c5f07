// Entity.h: the animated character: an MD2 model that walks along its heading on the terrain.
#pragma once

#include "models/MD2Model.h"

class CCamera;
class CSound;

class CEntity : public CMD2Model
{
public:
    // Heading 0, range (0, 39) at 7 keyframes per second, radius 6.25, blend 3 until Load resets it.
    CEntity();
    // Deletes the sounds array when set, then the model's data.
    ~CEntity() override;

    // Walks distance deltaTime x velocity.z along the heading; a heading of +-360 or beyond becomes 0
    // after this call's angle is taken. Keeps deltaTime for the next render's animation step.
    void OnUpdate(float deltaTime) override;
    // Places the model at position, turned to the heading and upright, at a quarter scale, and draws it.
    void OnRender(CCamera* camera) override;
    // Another CEntity (exact type) stops this one in state 0; the CTerrain (exact type) sets its height
    // so the sphere rests on the ground; any other object changes nothing.
    void OnCollide(CObject* other) override;
    // Reseeds the program's generator, applies the state table, then searches the whole tree.
    void OnPrepare() override;

    // Shared with the world.
    float heading;       // degrees; moves along (cos, 0, sin) in world x and z
    CSound* sounds;      // owned array (delete[]); nothing fills it
    int animStart;       // first keyframe of the range
    int animEnd;         // end keyframe of the range, not shown
    float lastDeltaTime; // seconds, from the latest OnUpdate
    float animSpeed;     // keyframes per second

private:
    // Sets the range (and for state 2 the speed) that animState selects; unknown states change nothing.
    void ApplyState();
};
