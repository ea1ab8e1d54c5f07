// micro_collision.cpp: the prepare walk's collision search over scenes of 3 to 3,000 objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "scene/Object.h"

// A root with count - 1 children on a grid 20 units apart, each of radius 6.25 (no two touch). The
// root's radius is rootRadius: 1 keeps it clear of the others, 1e6 makes every child overlap it,
// as the terrain's sphere does in the program.
static std::vector<CObject*> BuildScene(int count, float rootRadius)
{
    std::vector<CObject*> objects;
    CObject* root = new CObject();
    root->radius = rootRadius;
    root->position = CVector3(-100.0f, 0.0f, -100.0f);
    objects.push_back(root);
    int side = 1;
    while (side * side < count)
        ++side;
    for (int i = 1; i < count; ++i)
    {
        CObject* object = new CObject();
        object->radius = 6.25f;
        object->position = CVector3(float(i % side) * 20.0f, 0.0f, float(i / side) * 20.0f);
        object->AttachTo(root);
        objects.push_back(object);
    }
    return objects;
}

// Every object searches the whole tree (PrepareTree): count x count sphere tests when nothing
// overlaps.
static void BM_PrepareWalkApart(benchmark::State& state)
{
    std::vector<CObject*> objects = BuildScene(int(state.range(0)), 1.0f);
    for (auto _ : state)
        objects[0]->PrepareTree();
    state.SetComplexityN(state.range(0));
    delete objects[0];
}
BENCHMARK(BM_PrepareWalkApart)
    ->Arg(3)
    ->Arg(30)
    ->Arg(300)
    ->Arg(3000)
    ->Complexity(benchmark::oNSquared)
    ->Unit(benchmark::kMicrosecond);

// The same under a root that every object overlaps: each overlap also searches the object's later
// siblings against the root's subtree, so the walk grows with the cube of the count. 3,000 objects
// would take minutes per walk, so the curve stops at 300.
static void BM_PrepareWalkUnderGround(benchmark::State& state)
{
    std::vector<CObject*> objects = BuildScene(int(state.range(0)), 1.0e6f);
    for (auto _ : state)
        objects[0]->PrepareTree();
    state.SetComplexityN(state.range(0));
    delete objects[0];
}
BENCHMARK(BM_PrepareWalkUnderGround)
    ->Arg(3)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Complexity(benchmark::oNCubed)
    ->Unit(benchmark::kMicrosecond);

// One object's search of the tree (FindCollisions from the root), the unit the walk repeats.
static void BM_FindCollisionsOneObject(benchmark::State& state)
{
    std::vector<CObject*> objects = BuildScene(int(state.range(0)), 1.0f);
    CObject* probe = objects.back();
    for (auto _ : state)
        probe->FindCollisions(objects[0]);
    state.SetComplexityN(state.range(0));
    delete objects[0];
}
BENCHMARK(BM_FindCollisionsOneObject)
    ->Arg(3)
    ->Arg(30)
    ->Arg(300)
    ->Arg(3000)
    ->Complexity(benchmark::oN);
