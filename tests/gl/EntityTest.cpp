// EntityTest.cpp: the character drawn through its render hook, and two characters running on the
// terrain.
#include "models/Entity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gl.h"
#include "terrain/Terrain.h"
#include "tests/gl/GlCallLog.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/MD2TestWriter.h"

TEST(EntityGl, EachKeyframePairLastsSixFramesAtSevenPerSecond)
{
    CTempFolder folder("entitygl");
    ASSERT_FALSE(folder.Path().empty());
    std::string model = folder.File("tris_md2");
    ASSERT_TRUE(WriteBytes(model, BuildMD2(QuadModel(50))));
    CEntity entity;
    ASSERT_TRUE(entity.Load(model.c_str(), "none.pcx"));
    entity.SetState(CEntity::kRunning);
    entity.OnPrepare();

    // Count the frames (prepare, update, render) between changes of the pair once under way.
    std::vector<int> framesPerPair;
    int fromFrame = entity.fromFrame, frames = 0;
    for (int frame = 0; frame < 60; ++frame)
    {
        entity.OnPrepare();
        entity.OnUpdate(0.025f);
        glPushMatrix();
        ResetGlCallLog();
        entity.OnRender(nullptr);
        glPopMatrix();
        EXPECT_EQ(TheGlCallLog().ends, 1);
        ++frames;
        if (entity.fromFrame != fromFrame)
        {
            framesPerPair.push_back(frames);
            fromFrame = entity.fromFrame;
            frames = 0;
        }
    }
    ASSERT_GE(framesPerPair.size(), 4u);
    // The first change is the raise to keyframe 40; the second ends the pair (40, 1) of the fresh
    // model.
    for (size_t i = 2; i < framesPerPair.size(); ++i)
        EXPECT_EQ(framesPerPair[i], 6) << i;
}

TEST(EntityGl, RenderPlacesTheModelUprightAlongItsHeading)
{
    CEntity entity;
    entity.position = CVector3(10.0f, 20.0f, 30.0f);
    entity.heading = 90.0f;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    entity.OnRender(nullptr); // no keyframes: nothing is drawn, but the matrix is set
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glLoadIdentity();
    // Model x (forward) goes along (cos 90, 0, sin 90) = +z, model z (up) along +y, a quarter long.
    EXPECT_NEAR(m[0], 0.0f, 1e-6f);
    EXPECT_NEAR(m[2], 0.25f, 1e-6f);
    EXPECT_NEAR(m[9], 0.25f, 1e-6f);
    EXPECT_NEAR(m[12], 10.0f, 1e-5f);
    EXPECT_NEAR(m[13], 20.0f, 1e-5f);
    EXPECT_NEAR(m[14], 30.0f, 1e-5f);
}

TEST(EntityGl, TwoEntitiesRunOnTheGroundUntilTheirSpheresMeet)
{
    CTerrain* terrain = new CTerrain(256, 0.4f);
    CEntity* entity1 = new CEntity;
    CEntity* entity2 = new CEntity;
    entity1->AttachTo(terrain);
    entity2->AttachTo(terrain);
    entity1->SetState(CEntity::kRunning);
    entity2->SetState(CEntity::kRunning);
    entity1->heading = 45.0f;
    entity2->position = CVector3(200.0f, 0.0f, 200.0f);
    entity2->heading = 225.0f;

    terrain->PrepareTree();
    for (CEntity* e : {entity1, entity2})
        EXPECT_FLOAT_EQ(e->position.y, terrain->HeightAt(e->position.x, e->position.z) + 6.25f);

    // The distance each prepare pass saw, in the frame before the stop and in the stop frame.
    float distanceBefore = 0.0f, distance = 0.0f;
    int stopFrame = -1;
    for (int frame = 0; frame < 1000 && stopFrame < 0; ++frame)
    {
        terrain->PrepareTree();
        distanceBefore = distance;
        distance = (entity1->position - entity2->position).Length();
        terrain->UpdateTree(0.025f);
        if (entity1->animState == CEntity::kStanding || entity2->animState == CEntity::kStanding)
            stopFrame = frame;
    }
    ASSERT_GE(stopFrame, 0);
    // Both stop in the same frame, the first in which the spheres (radius 6.25 each) meet.
    EXPECT_EQ(entity1->animState, CEntity::kStanding);
    EXPECT_EQ(entity2->animState, CEntity::kStanding);
    EXPECT_EQ(entity1->velocity, CVector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(entity2->velocity, CVector3(0.0f, 0.0f, 0.0f));
    EXPECT_LE(distance, 12.5f);
    EXPECT_GT(distanceBefore, 12.5f);
    EXPECT_GT(stopFrame, 300); // about 270 units apart at 0.75 a frame
    EXPECT_NEAR(entity1->position.x, entity1->position.z, 1e-3f);
    EXPECT_NEAR(entity1->position.x + entity2->position.x, 200.0f, 1e-2f);

    // Standing from then on, with the standing range.
    CVector3 stopped1 = entity1->position, stopped2 = entity2->position;
    for (int frame = 0; frame < 10; ++frame)
    {
        terrain->PrepareTree();
        terrain->UpdateTree(0.025f);
    }
    EXPECT_EQ(entity1->position, stopped1);
    EXPECT_EQ(entity2->position, stopped2);
    EXPECT_EQ(entity1->animStart, 0);
    EXPECT_EQ(entity1->animEnd, 39);
    delete terrain;
}
