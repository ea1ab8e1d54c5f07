// Object.h: the base of everything in the scene tree: motion, per-frame hooks, tree walks and
// sphere collisions.
#pragma once

#include "scene/Node.h"
#include "scene/Vector3.h"

class CCamera;

class CObject : public CNode
{
  public:
    // At the origin, at rest, not flagged; the derived class sets radius.
    CObject();
    ~CObject() override {}

    // Default motion: position moves by the old velocity, then velocity by the acceleration.
    virtual void OnUpdate(float deltaTime);
    virtual void OnRender(CCamera* camera) { (void)camera; }
    virtual void OnCollide(CObject* other) { (void)other; }
    // Collision search of this object against the whole tree.
    virtual void OnPrepare();
    virtual void Reserved() {}
    virtual void Unload() {}

    // Update walk from this node along its ring; flagged nodes are deleted at the end of their
    // visit.
    void UpdateTree(float deltaTime);
    // Render walk: each node drawn inside its own matrix push and pop, its children inside that
    // pair.
    void RenderTree(CCamera* camera);
    // Prepare walk: OnPrepare on every node from this one along its ring, with subtrees.
    void PrepareTree();
    // Reports to OnCollide every node of other's subtree and later siblings whose sphere meets or
    // touches this one's (never this object itself); this object's children and later siblings
    // are searched against a node only when this object overlaps it.
    void FindCollisions(CObject* other);

    // Shared with cooperating classes.
    bool isDead;           // deleted by the update walk at the end of its visit
    CVector3 position;     // world units, y up
    CVector3 velocity;     // world units per second
    CVector3 acceleration; // world units per second squared
    float radius;          // bounding sphere around position

  private:
    // The walks stop going sideways after a node that has no parent or is last in its ring.
    bool HasNextSibling() const { return parent && !IsLastChild(); }
    CObject* NextSibling() const { return static_cast<CObject*>(next); }
    CObject* FirstChild() const { return static_cast<CObject*>(firstChild); }
};
