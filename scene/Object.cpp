// Object.cpp: default motion, the three tree walks and the bounding-sphere collision search.
#include "scene/Object.h"

#include "platform/gl.h"

// Moves objects, walks the scene tree and finds overlapping spheres. Each walk goes down through
// first children and sideways along the ring until its last node. The prepare walk calls
// OnPrepare, whose default searches the tree from the root, so both objects of an overlapping pair
// run their own search.
CObject::CObject() : isDead(false), radius(0.0f) {}

void CObject::OnUpdate(float deltaTime)
{
    position += velocity * deltaTime;
    velocity += acceleration * deltaTime;
}

void CObject::OnPrepare()
{
    FindCollisions(static_cast<CObject*>(FindRoot()));
}

void CObject::UpdateTree(float deltaTime)
{
    OnUpdate(deltaTime);
    if (firstChild)
        FirstChild()->UpdateTree(deltaTime);
    // Siblings are updated before this node may be deleted, so flagged siblings go last one first.
    if (HasNextSibling())
        NextSibling()->UpdateTree(deltaTime);
    // Must stay the last step: the destructor unlinks the node and deletes its subtree, so no
    // member may be touched afterwards.
    if (isDead)
        delete this;
}

void CObject::RenderTree(CCamera* camera)
{
    for (CObject* node = this;; node = node->NextSibling())
    {
        glPushMatrix();
        node->OnRender(camera);
        if (node->firstChild)
            node->FirstChild()->RenderTree(camera);
        glPopMatrix();
        if (!node->HasNextSibling())
            break;
    }
}

void CObject::PrepareTree()
{
    for (CObject* node = this;; node = node->NextSibling())
    {
        node->OnPrepare();
        if (node->firstChild)
            node->FirstChild()->PrepareTree();
        if (!node->HasNextSibling())
            break;
    }
}

void CObject::FindCollisions(CObject* other)
{
    for (CObject* target = other;; target = target->NextSibling())
    {
        float distance = (position - target->position).Length();
        // Touching counts: radii 2 and 3 at distance 5 collide.
        if (radius + target->radius >= distance && target != this)
        {
            OnCollide(target);
            // These searches come on top of the children's own OnPrepare, so one pair can be
            // reported more than once in a pass.
            if (firstChild)
                FirstChild()->FindCollisions(target);
            if (HasNextSibling())
                NextSibling()->FindCollisions(target);
        }
        if (target->firstChild)
            FindCollisions(target->FirstChild());
        if (!target->HasNextSibling())
            break;
    }
}
