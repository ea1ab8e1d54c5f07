// ObjectTest.cpp: scene objects: default motion, the update walk's deletions and the collision
// search order.
#include "scene/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An object that logs its updates, collisions ("receiver(other)") and deletion under a name.
class Probe : public CObject
{
  public:
    Probe(const char* name, std::vector<std::string>* log, CVector3 at = CVector3(),
          float size = 1.0f)
        : name(name), log(log)
    {
        position = at;
        radius = size;
    }
    ~Probe() override { log->push_back("~" + name); }
    void OnUpdate(float deltaTime) override
    {
        // The entry is written before the default motion runs, so the log shows the order in which
        // the walk enters the objects.
        log->push_back("update " + name);
        CObject::OnUpdate(deltaTime);
    }
    void OnCollide(CObject* other) override
    {
        // The receiver is named first. The unchecked cast requires every object in these scenes to
        // be a Probe.
        log->push_back(name + "(" + static_cast<Probe*>(other)->name + ")");
    }
    std::string name;
    std::vector<std::string>* log;
};

typedef std::vector<std::string> Log;

TEST(ObjectMotion, PositionMovesByTheVelocityFromBeforeTheAcceleration)
{
    CObject object;
    object.velocity = CVector3(1, 0, 0);
    object.acceleration = CVector3(1, 0, 0);
    // The position advances by the old velocity, 0 + 1 * 1 = 1, and only then does the velocity
    // become 1 + 1 * 1 = 2. With the steps swapped, x would be 2.
    object.OnUpdate(1.0f);
    EXPECT_FLOAT_EQ(object.position.x, 1.0f);
    EXPECT_FLOAT_EQ(object.velocity.x, 2.0f);
    EXPECT_FALSE(object.isDead);
}

TEST(UpdateWalk, FlaggedChildIsDeletedAfterItsLaterSiblingsAreUpdated)
{
    Log log;
    Probe* root = new Probe("R", &log);
    Probe* k = new Probe("K", &log);
    Probe* l = new Probe("L", &log);
    Probe* m = new Probe("M", &log);
    k->AttachTo(root);
    l->AttachTo(root);
    m->AttachTo(root);
    log.clear();

    // The flag is set before the walk, yet K still gets its update; its deletion waits until M has
    // been updated.
    k->isDead = true;
    root->UpdateTree(0.1f);
    EXPECT_EQ(log, (Log{"update R", "update K", "update L", "update M", "~K"}));
    EXPECT_EQ(root->firstChild, l);
    delete root;
}

TEST(UpdateWalk, FlaggedSiblingsGoLastFirstAndTakeTheirSubtrees)
{
    Log log;
    Probe* root = new Probe("R", &log);
    Probe* k = new Probe("K", &log);
    Probe* l = new Probe("L", &log);
    k->AttachTo(root);
    l->AttachTo(root);
    Probe* child = new Probe("L1", &log);
    child->AttachTo(l);
    log.clear();

    k->isDead = true;
    // With both siblings flagged, L goes before K although K was attached first, and L's child
    // goes between them.
    l->isDead = true;
    root->UpdateTree(0.1f);
    // The flagged L's child is updated in the same walk, then deleted with it.
    EXPECT_EQ(log, (Log{"update R", "update K", "update L", "update L1", "~L", "~L1", "~K"}));
    EXPECT_EQ(root->firstChild, nullptr);
    delete root;
}

// The running scene: a large root sphere T holding two small ones, E1 and E2, its children in that
// order.
class CollisionScene : public testing::Test
{
  protected:
    // The probes keep the address of this log and write to it when deleted; TearDown deletes them
    // while the fixture's members still exist.
    Log log;
    Probe* terrain = new Probe("T", &log, CVector3(0, 0, 0), 6400.0f);
    Probe* e1 = new Probe("E1", &log, CVector3(0, 0, 0), 6.25f);
    // E2 is about 283 from the centre, well inside T's radius of 6400 but far beyond the 12.5 at
    // which it would touch E1.
    Probe* e2 = new Probe("E2", &log, CVector3(200, 0, 200), 6.25f);
    void SetUp() override
    {
        e1->AttachTo(terrain);
        e2->AttachTo(terrain);
    }
    // Deleting the root also deletes E1 and E2, which SetUp attached to it.
    void TearDown() override { delete terrain; }
    Log Collisions()
    {
        log.clear();
        terrain->PrepareTree();
        return log;
    }
};

TEST_F(CollisionScene, ApartEachEntityMeetsOnlyTheTerrain)
{
    // E2(T) is expected twice: the comparison covers repeats and order, not just which pairs met.
    EXPECT_EQ(Collisions(), (Log{"T(E1)", "T(E2)", "E1(T)", "E2(T)", "E2(T)"}));
}

TEST_F(CollisionScene, OverlappingTheSamePairIsReportedSeveralTimes)
{
    // The distance drops to about 7.07, below the radius sum of 12.5. E1(E2) is then reported
    // three times and E2(E1) twice.
    e2->position = CVector3(5, 0, 5);
    EXPECT_EQ(Collisions(), (Log{"T(E1)", "E1(E2)", "T(E2)", "E1(E2)", "E1(T)", "E2(T)", "E2(E1)",
                                 "E1(E2)", "E2(T)", "E2(E1)"}));
}

TEST(Collision, SpheresThatJustTouchCollideAndAHairFartherDoNot)
{
    Log log;
    // The log is declared before the probes, so it is destroyed after them and their destructors
    // can still write to it.
    Probe a("A", &log, CVector3(0, 0, 0), 2.0f);
    Probe b("B", &log, CVector3(3, 0, 4), 3.0f); // exactly 5 apart
    // The distance is sqrt(9 + 16) = 5, equal to 2 + 3, so the test includes equality. Only A, the
    // searching object, is told.
    a.FindCollisions(&b);
    EXPECT_EQ(log, (Log{"A(B)"}));

    log.clear();
    // This puts the distance at about 5.00008, just over the radius sum.
    b.position.z = 4.0001f;
    a.FindCollisions(&b);
    EXPECT_TRUE(log.empty());
}

TEST(Collision, ARootReportsEveryOverlappingNodeButNeverItself)
{
    Log log;
    Probe* root = new Probe("R", &log, CVector3(0, 0, 0), 10.0f);
    Probe* near = new Probe("N", &log, CVector3(5, 0, 0), 1.0f);
    Probe* far = new Probe("F", &log, CVector3(50, 0, 0), 1.0f);
    // G is 9 from the root, within 10 + 1, while its parent F is 50 away. Its expected report
    // shows that the search goes on below a node that does not overlap.
    Probe* grandchild = new Probe("G", &log, CVector3(0, 9, 0), 1.0f);
    near->AttachTo(root);
    far->AttachTo(root);
    grandchild->AttachTo(far);

    root->OnPrepare();
    EXPECT_EQ(log, (Log{"R(N)", "R(G)"}));
    delete root;
}
