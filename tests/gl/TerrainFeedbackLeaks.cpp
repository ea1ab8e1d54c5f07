// TerrainFeedbackLeaks.cpp: tells the leak checker about Mesa's feedback-mode buffers, which
// outlive the tests.
//
// The first glRenderMode(GL_FEEDBACK) makes the software rasteriser allocate vertex buffers that it
// keeps with the context, and the context lives until the process ends, so LeakSanitizer reports
// them at exit as lost. Only allocations made inside the driver are excused; the engine's and the
// tests' own are not.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\n";
}
