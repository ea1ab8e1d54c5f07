// main.cpp: runs the GL tests inside one surfaceless EGL context on Mesa (no display needed).
#include "tests/gl/GlContext.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/gl.h"
#include "tools/headless/HeadlessContext.h"

std::vector<unsigned char> ReadPixels()
{
    std::vector<unsigned char> pixels(kGlTestWidth * kGlTestHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kGlTestWidth, kGlTestHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!MakeHeadlessContext(kGlTestWidth, kGlTestHeight))
    {
        std::fprintf(stderr, "no headless OpenGL context (EGL surfaceless on Mesa)\n");
        return 1;
    }
    glViewport(0, 0, kGlTestWidth, kGlTestHeight);
    return RUN_ALL_TESTS();
}
