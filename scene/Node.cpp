// Node.cpp: attaching, unlinking and deleting nodes of the scene tree.
#include "scene/Node.h"

CNode::CNode() : parent(nullptr), firstChild(nullptr), prev(this), next(this) {}

CNode::~CNode()
{
    Detach();
    // Each child's destructor unlinks it, which moves firstChild on.
    while (firstChild)
        delete firstChild;
}

void CNode::Detach()
{
    if (parent && parent->firstChild == this)
        parent->firstChild = (next == this) ? nullptr : next;
    prev->next = next;
    next->prev = prev;
    prev = next = this;
}

void CNode::AttachTo(CNode* newParent)
{
    if (parent)
        Detach();
    parent = newParent;
    CNode* first = newParent->firstChild;
    if (!first)
    {
        newParent->firstChild = this;
        return;
    }
    // Insert just before the first child: that is the ring's last place.
    prev = first->prev;
    next = first;
    first->prev->next = this;
    first->prev = this;
}

CNode* CNode::FindRoot()
{
    CNode* node = this;
    while (node->parent)
        node = node->parent;
    return node;
}

bool CNode::IsLastChild() const
{
    return parent->firstChild->prev == this;
}
