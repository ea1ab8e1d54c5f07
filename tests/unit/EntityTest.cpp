// EntityTest.cpp: the character's walk, heading reset, collision reactions and state table (no drawing).
#include "models/Entity.h"

#include <gtest/gtest.h>

#include <ctime>

#include "terrain/Random.h"

TEST(Entity, ConstructorValues)
{
    CEntity entity;
    EXPECT_EQ(entity.radius, 6.25f);
    EXPECT_EQ(entity.blend, 3.0f);
    EXPECT_EQ(entity.animStart, 0);
    EXPECT_EQ(entity.animEnd, 39);
    EXPECT_EQ(entity.animSpeed, 7.0f);
    EXPECT_EQ(entity.sounds, nullptr);
    EXPECT_EQ(entity.fromFrame, 0);
    EXPECT_EQ(entity.toFrame, 1);
}

TEST(Entity, HeadingResetsOnlyAtPlusOrMinus360)
{
    const struct
    {
        float before, after;
    } cases[] = {{360.0f, 0.0f}, {-360.0f, 0.0f}, {725.0f, 0.0f}, {359.9f, 359.9f}, {-359.9f, -359.9f},
                 {45.0f, 45.0f}};
    for (const auto& c : cases)
    {
        CEntity entity;
        entity.heading = c.before;
        entity.OnUpdate(0.025f);
        EXPECT_EQ(entity.heading, c.after) << c.before;
    }
}

TEST(Entity, WalksAlongItsHeading)
{
    const struct
    {
        float heading, dx, dz;
    } cases[] = {{0.0f, 1.5f, 0.0f}, {90.0f, 0.0f, 1.5f}, {180.0f, -1.5f, 0.0f}, {45.0f, 1.06066f, 1.06066f}};
    for (const auto& c : cases)
    {
        CEntity entity;
        entity.position = CVector3(10.0f, 3.0f, -4.0f);
        entity.velocity = CVector3(7.0f, 8.0f, 15.0f); // only z moves the entity
        entity.acceleration = CVector3(1.0f, 1.0f, 1.0f);
        entity.heading = c.heading;
        entity.OnUpdate(0.1f);
        EXPECT_NEAR(entity.position.x, 10.0f + c.dx, 1e-5f) << c.heading;
        EXPECT_EQ(entity.position.y, 3.0f);
        EXPECT_NEAR(entity.position.z, -4.0f + c.dz, 1e-5f) << c.heading;
        EXPECT_EQ(entity.velocity, CVector3(7.0f, 8.0f, 15.0f));
        EXPECT_EQ(entity.lastDeltaTime, 0.1f);
    }
}

TEST(Entity, TheAngleIsTakenBeforeTheReset)
{
    CEntity entity;
    entity.heading = 450.0f; // walks at 90 degrees once, then faces 0
    entity.velocity.z = 10.0f;
    entity.OnUpdate(1.0f);
    EXPECT_NEAR(entity.position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(entity.position.z, 10.0f, 1e-4f);
    EXPECT_EQ(entity.heading, 0.0f);
}

// A class derived from the entity is not an entity for the collision test.
class CTaggedEntity : public CEntity
{
};

TEST(Entity, OnlyAnExactEntityStopsIt)
{
    CObject plain;
    CMD2Model model;
    CTaggedEntity derived;
    CObject* others[] = {&plain, &model, &derived};
    for (CObject* other : others)
    {
        CEntity entity;
        entity.SetState(2);
        entity.velocity = CVector3(0.0f, 0.0f, 15.0f);
        entity.position = CVector3(1.0f, 2.0f, 3.0f);
        entity.OnCollide(other);
        EXPECT_EQ(entity.animState, 2);
        EXPECT_EQ(entity.velocity, CVector3(0.0f, 0.0f, 15.0f));
        EXPECT_EQ(entity.position, CVector3(1.0f, 2.0f, 3.0f));
    }
    CEntity entity, other;
    entity.SetState(2);
    entity.velocity = CVector3(1.0f, 2.0f, 15.0f);
    entity.OnCollide(&other);
    EXPECT_EQ(entity.animState, 0);
    EXPECT_EQ(entity.velocity, CVector3(0.0f, 0.0f, 0.0f));
}

TEST(Entity, StateTableSetsRangeAndSpeed)
{
    const CVector3 stored(1.0f, 2.0f, 3.0f);
    const struct
    {
        int state, start, end;
        CVector3 velocity;
    } cases[] = {{0, 0, 39, stored},      {2, 40, 46, CVector3(0.0f, 0.0f, 15.0f)}, {3, 67, 73, stored},
                 {4, 0, 5, stored},       {1, 11, 17, stored},                      {5, 11, 17, stored},
                 {-1, 11, 17, stored}};
    for (const auto& c : cases)
    {
        CEntity entity; // a root alone: its collision search reports nothing
        entity.animStart = 11;
        entity.animEnd = 17;
        entity.velocity = stored;
        entity.SetState(c.state);
        entity.OnPrepare();
        EXPECT_EQ(entity.animStart, c.start) << c.state;
        EXPECT_EQ(entity.animEnd, c.end) << c.state;
        EXPECT_EQ(entity.velocity, c.velocity) << c.state;
        // State 2 puts the speed back at every prepare.
        entity.velocity = stored;
        entity.OnPrepare();
        EXPECT_EQ(entity.velocity, c.velocity) << c.state;
    }
}

TEST(Entity, AStoppedEntityTakesTheStandingRangeAtTheNextPrepare)
{
    CEntity entity, other;
    entity.SetState(2);
    entity.OnPrepare();
    entity.OnCollide(&other);
    entity.OnPrepare();
    EXPECT_EQ(entity.animStart, 0);
    EXPECT_EQ(entity.animEnd, 39);
    EXPECT_EQ(entity.velocity, CVector3(0.0f, 0.0f, 0.0f));
}

TEST(Entity, PrepareReseedsTheProgramsGeneratorFromTheClock)
{
    CEntity entity;
    SeedRandom(1);
    unsigned before = unsigned(std::time(nullptr));
    entity.OnPrepare();
    int drawn = DrawRandom();
    unsigned after = unsigned(std::time(nullptr));
    bool matches = false;
    for (unsigned seed = before; seed <= after; ++seed)
    {
        SeedRandom(seed);
        matches = matches || DrawRandom() == drawn;
    }
    EXPECT_TRUE(matches);
}
