// BenchContext.cpp: the headless OpenGL context and the assets folder of the micro benchmarks.
#include "bench/BenchContext.h"

#include <unistd.h>

#include "platform/gl.h"
#include "tools/headless/HeadlessContext.h"

static bool CreateContext()
{
    if (!MakeHeadlessContext(800, 600))
        return false;
    glViewport(0, 0, 800, 600);
    return true;
}

bool MakeBenchContext()
{
    static const bool made = CreateContext();
    return made;
}

bool EnterAssetsFolder()
{
    static const bool entered = chdir(ASSETS_DIR) == 0;
    return entered;
}
