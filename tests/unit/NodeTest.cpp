// NodeTest.cpp: the child ring of the scene tree: attaching, moving, deleting, the root and
// last-child queries.
#include "scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A node that records its deletion in a shared log.
class LoggedNode : public CNode
{
  public:
    // The log is held as a raw pointer, so the vector it points to must outlive the node: the
    // destructor still writes to it.
    LoggedNode(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    // This body runs before the CNode destructor, so a node's name is logged ahead of those of the
    // children deleted along with it.
    ~LoggedNode() override { log->push_back(name); }
    std::string name;
    std::vector<std::string>* log;
};

class NodeRing : public testing::Test
{
  protected:
    std::vector<std::string> deleted;
    // The caller owns the returned node until it is attached; after that, deleting the parent
    // deletes it too.
    LoggedNode* Make(const char* name) { return new LoggedNode(name, &deleted); }
};

// Follows next from the parent's first child and returns the names in ring order.
static std::vector<std::string> Ring(CNode* parent)
{
    std::vector<std::string> names;
    CNode* first = parent->firstChild;
    if (!first)
        return names;
    CNode* node = first;
    // The ring has no null end, so the walk stops on coming back to first. Testing at the bottom
    // lets a single child, whose next is itself, be visited once.
    do
    {
        // The cast is unchecked, so every child under parent must have been created as a
        // LoggedNode.
        names.push_back(static_cast<LoggedNode*>(node)->name);
        EXPECT_EQ(node->next->prev, node);
        EXPECT_EQ(node->prev->next, node);
        EXPECT_EQ(node->parent, parent);
        node = node->next;
    } while (node != first && names.size() < 100);
    return names;
}

TEST_F(NodeRing, NewNodeIsALoneRoot)
{
    CNode node;
    EXPECT_EQ(node.parent, nullptr);
    EXPECT_EQ(node.firstChild, nullptr);
    EXPECT_EQ(node.prev, &node);
    EXPECT_EQ(node.next, &node);
    EXPECT_EQ(node.FindRoot(), &node);
}

TEST_F(NodeRing, AttachKeepsOrderAndReattachMovesToTheEnd)
{
    LoggedNode* p = Make("P");
    LoggedNode* k = Make("K");
    LoggedNode* l = Make("L");
    LoggedNode* m = Make("M");
    k->AttachTo(p);
    l->AttachTo(p);
    m->AttachTo(p);
    EXPECT_EQ(Ring(p), (std::vector<std::string>{"K", "L", "M"}));
    // The first child's prev is the last child, which closes the ring K, L, M.
    EXPECT_EQ(k->prev, m);
    EXPECT_TRUE(m->IsLastChild());
    EXPECT_FALSE(k->IsLastChild());

    // Attaching to the same parent again unlinks L from the middle and appends it, without listing
    // it twice.
    l->AttachTo(p);
    EXPECT_EQ(Ring(p), (std::vector<std::string>{"K", "M", "L"}));
    EXPECT_EQ(p->firstChild, k);
    delete p;
}

TEST_F(NodeRing, MovingTheFirstChildToAnotherParent)
{
    LoggedNode* p = Make("P");
    LoggedNode* q = Make("Q");
    LoggedNode* k = Make("K");
    LoggedNode* l = Make("L");
    LoggedNode* x = Make("X");
    k->AttachTo(p);
    l->AttachTo(p);
    x->AttachTo(q);

    // K is P's first child, so P has to advance firstChild to L or it would point into Q's ring.
    k->AttachTo(q);
    EXPECT_EQ(p->firstChild, l);
    EXPECT_EQ(Ring(q), (std::vector<std::string>{"X", "K"}));
    EXPECT_TRUE(k->IsLastChild());

    // L is now P's only child; its next is itself, so P must end with a null firstChild.
    l->AttachTo(q);
    EXPECT_EQ(p->firstChild, nullptr);
    EXPECT_EQ(Ring(q), (std::vector<std::string>{"X", "K", "L"}));
    delete p;
    delete q;
}

TEST_F(NodeRing, DeletingChildrenRelinksTheRing)
{
    LoggedNode* p = Make("P");
    LoggedNode* k = Make("K");
    LoggedNode* l = Make("L");
    LoggedNode* m = Make("M");
    k->AttachTo(p);
    l->AttachTo(p);
    m->AttachTo(p);

    // The deletions cover a middle child, then the first child, then the only one left, and a node
    // deleted directly has to unlink itself from its parent each time.
    delete l;
    EXPECT_EQ(Ring(p), (std::vector<std::string>{"K", "M"}));
    EXPECT_EQ(p->firstChild, k);
    delete k;
    EXPECT_EQ(p->firstChild, m);
    EXPECT_TRUE(m->IsLastChild());
    delete m;
    EXPECT_EQ(p->firstChild, nullptr);
    EXPECT_EQ(deleted, (std::vector<std::string>{"L", "K", "M"}));
    delete p;
}

TEST_F(NodeRing, DeletingARootDeletesTheTreeDepthFirstInRingOrder)
{
    LoggedNode* root = Make("R");
    LoggedNode* a = Make("A");
    LoggedNode* b = Make("B");
    LoggedNode* c = Make("C");
    a->AttachTo(root);
    b->AttachTo(root);
    c->AttachTo(root);
    Make("A1")->AttachTo(a);
    Make("A2")->AttachTo(a);
    Make("B1")->AttachTo(b);
    LoggedNode* grandchild = Make("B1a");
    // B1 is B's only child, so firstChild is B1 and the new node sits three levels below the root.
    grandchild->AttachTo(b->firstChild);
    EXPECT_EQ(grandchild->FindRoot(), root);

    delete root;
    // Each parent comes before its children, and a whole subtree is finished before the next
    // sibling starts: B1a precedes C.
    EXPECT_EQ(deleted, (std::vector<std::string>{"R", "A", "A1", "A2", "B", "B1", "B1a", "C"}));
}

TEST_F(NodeRing, OnlyChildIsLastChild)
{
    LoggedNode* p = Make("P");
    LoggedNode* k = Make("K");
    k->AttachTo(p);
    EXPECT_TRUE(k->IsLastChild());
    EXPECT_EQ(k->next, k);
    delete p;
}
