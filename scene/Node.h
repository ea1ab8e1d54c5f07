// Node.h: a node of the scene tree; children form a circular, doubly linked ring owned by the
// parent.
#pragma once

class CNode
{
  public:
    // A lone root: no parent, no children, prev and next point at the node itself.
    CNode();
    // Leaves the parent's ring, then deletes every child, first to last, each with its subtree.
    virtual ~CNode();

    // Makes the node the last child of newParent (not null, not the node or a descendant of it).
    void AttachTo(CNode* newParent);
    // Unlinks the node from its parent's ring; the parent field itself is left as it was.
    void Detach();
    // The topmost ancestor; the node itself when it has no parent.
    CNode* FindRoot();
    // True when the node is the last of its parent's ring; asked only of a node with a parent.
    bool IsLastChild() const;

    // Links shared with the tree walks.
    CNode* parent;     // not owned; null for a root
    CNode* firstChild; // owned, with the whole ring behind it; null without children
    CNode* prev;
    CNode* next;
};
