// EntityTest.cpp: the character's walk, heading reset, collision reactions and state table (no
// drawing).
#include "models/Entity.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "terrain/Random.h"
#include "tests/unit/MD2TestWriter.h"
#include "tests/support/CapturedStderr.h"
#include "tests/support/TempFolder.h"

// The range 0 to 39 is the one the state table below gives kStanding, and frames 0 and 1 are its
// first pair of keyframes.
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

// Reaching a full turn sets the heading to exactly 0 and drops the remainder: 725 gives 0, not 5.
// Anything short of a full turn, such as 359.9, stays as it is.
TEST(Entity, HeadingResetsOnlyAtPlusOrMinus360)
{
    const struct
    {
        float before, after;
    } cases[] = {{360.0f, 0.0f},   {-360.0f, 0.0f},    {725.0f, 0.0f},
                 {359.9f, 359.9f}, {-359.9f, -359.9f}, {45.0f, 45.0f}};
    for (const auto& c : cases)
    {
        CEntity entity;
        entity.heading = c.before;
        entity.OnUpdate(0.025f);
        EXPECT_EQ(entity.heading, c.after) << c.before;
    }
}

// The step is velocity.z times the time, laid along x by the cosine of the heading and along z by
// the sine. Here 15 * 0.1 = 1.5, and at 45 degrees each axis gets 1.5 * 0.70711 = 1.06066.
TEST(Entity, WalksAlongItsHeading)
{
    const struct
    {
        float heading, dx, dz;
    } cases[] = {{0.0f, 1.5f, 0.0f},
                 {90.0f, 0.0f, 1.5f},
                 {180.0f, -1.5f, 0.0f},
                 {45.0f, 1.06066f, 1.06066f}};
    for (const auto& c : cases)
    {
        CEntity entity;
        entity.position = CVector3(10.0f, 3.0f, -4.0f);
        entity.velocity = CVector3(7.0f, 8.0f, 15.0f); // only z moves the entity
        // Not zero, so that the unchanged velocity checked below shows that the update does not
        // add acceleration to it.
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

// With the reset first, the step would run along heading 0 and end at x = 10, z = 0. The expected
// values also rely on a new entity standing at the origin.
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

// The derived case rules out a dynamic_cast in OnCollide, which would accept CTaggedEntity as an
// entity.
TEST(Entity, OnlyAnExactEntityStopsIt)
{
    CObject plain;
    CMD2Model model;
    CTaggedEntity derived;
    CObject* others[] = {&plain, &model, &derived};
    for (CObject* other : others)
    {
        CEntity entity;
        // Running with a speed, so that a wrongly accepted collision would show in both the state
        // and the velocity.
        entity.SetState(CEntity::kRunning);
        entity.velocity = CVector3(0.0f, 0.0f, 15.0f);
        entity.position = CVector3(1.0f, 2.0f, 3.0f);
        entity.OnCollide(other);
        EXPECT_EQ(entity.animState, CEntity::kRunning);
        EXPECT_EQ(entity.velocity, CVector3(0.0f, 0.0f, 15.0f));
        EXPECT_EQ(entity.position, CVector3(1.0f, 2.0f, 3.0f));
    }
    CEntity entity, other;
    entity.SetState(CEntity::kRunning);
    entity.velocity = CVector3(1.0f, 2.0f, 15.0f);
    entity.OnCollide(&other);
    EXPECT_EQ(entity.animState, CEntity::kStanding);
    EXPECT_EQ(entity.velocity, CVector3(0.0f, 0.0f, 0.0f));
}

TEST(Entity, StateTableSetsRangeAndSpeed)
{
    const CVector3 stored(1.0f, 2.0f, 3.0f);
    const struct
    {
        int state, start, end;
        CVector3 velocity;
    } cases[] = {{CEntity::kStanding, 0, 39, stored},
                 {CEntity::kRunning, 40, 46, CVector3(0.0f, 0.0f, 15.0f)},
                 {CEntity::kJumping, 67, 73, stored},
                 {CEntity::kStandingShort, 0, 5, stored},
                 {CEntity::kKeepRange, 11, 17, stored},
                 {5, 11, 17, stored}, // states the entity does not know change nothing
                 {-1, 11, 17, stored}};
    for (const auto& c : cases)
    {
        CEntity entity; // a root alone: its collision search reports nothing
        // No state in the table uses 11 to 17, so finding it afterwards proves that the range was
        // left alone.
        entity.animStart = 11;
        entity.animEnd = 17;
        entity.velocity = stored;
        entity.SetState(c.state);
        entity.OnPrepare();
        EXPECT_EQ(entity.animStart, c.start) << c.state;
        EXPECT_EQ(entity.animEnd, c.end) << c.state;
        EXPECT_EQ(entity.velocity, c.velocity) << c.state;
        // Running puts the speed back at every prepare.
        entity.velocity = stored;
        entity.OnPrepare();
        EXPECT_EQ(entity.velocity, c.velocity) << c.state;
    }
}

// Prepare sets the velocity to 15 again while the state is running, so the stop lasts only because
// the collision also changes the state. Standing leaves the velocity alone, and the zero survives
// the second prepare.
TEST(Entity, AStoppedEntityTakesTheStandingRangeAtTheNextPrepare)
{
    CEntity entity, other;
    entity.SetState(CEntity::kRunning);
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
    // A known state first: without the reseed, the draw below would be 41, the first one from
    // state 1.
    SeedRandom(1);
    unsigned before = unsigned(std::time(nullptr));
    entity.OnPrepare();
    int drawn = DrawRandom();
    unsigned after = unsigned(std::time(nullptr));
    bool matches = false;
    // The clock may tick during the test, so each second from before to after is tried as the
    // seed. The draw must be the first after the prepare to match a seed's first draw.
    for (unsigned seed = before; seed <= after; ++seed)
    {
        SeedRandom(seed);
        matches = matches || DrawRandom() == drawn;
    }
    EXPECT_TRUE(matches);
}

// Keyframes count from 0 and the run's range is 40 to 46, so 47 are needed. Too few only adds a
// line to stderr.
TEST(Entity, LoadSaysWhenTheModelHasTooFewKeyframesForTheRun)
{
    const struct
    {
        int keyframes;
        const char* line; // empty for no line
    } cases[] = {{0, "0 keyframes, the run needs 47"},
                 {12, "12 keyframes, the run needs 47"},
                 {46, "46 keyframes, the run needs 47"}, // keyframe 46 ends the run's range
                 {47, ""}};
    // Named as the system names its files, with a backslash between folders.
    // A folder of this test's own: other builds' unit tests run the same test at the same time.
    CTempFolder folder("entity-keyframes");
    ASSERT_FALSE(folder.Path().empty());
    std::string onDisk = folder.File("short.md2");
    // Load gets the backslash name, yet the expected line holds the path with the forward slash,
    // so the name must be converted before it is reported.
    std::string asNamed = folder.Path() + "\\short.md2";
    for (const auto& c : cases)
    {
        ASSERT_TRUE(WriteBytes(onDisk, BuildMD2(QuadModel(c.keyframes))));
        CEntity entity;
        // Must exist before Load runs, or the line would go past it.
        CCapturedStderr captured;
        // True in each case, even with 0 keyframes and no skin file.
        EXPECT_TRUE(entity.Load(asNamed.c_str(), folder.File("no skin.pcx").c_str()));
        std::string said = captured.Text();
        std::string expected = *c.line ? "model: " + onDisk + ": " + c.line + "\n" : "";
        // Only the model's own line: the missing skin is not this test's business.
        std::string prefix = "model: " + onDisk;
        size_t at = said.find(prefix);
        // Cuts from the prefix through the newline, which the expected text also ends with. No
        // such line gives an empty string, as the case of 47 expects.
        EXPECT_EQ(at == std::string::npos ? "" : said.substr(at, said.find('\n', at) + 1 - at),
                  expected)
            << c.keyframes;
    }
}
