// OGLWindowTest.cpp: the OpenGL window's own message handling in a real window: sizes and the
// projection, the mouse capture and drag events, activation, and the messages that DirectInput
// replaces.
#include "app/OGLWindow.h"
#include "app/WinMain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gl.h"

// Formats one logged event, printf-style.
__attribute__((format(printf, 1, 2))) static std::string Event(const char* format, ...)
{
    char text[128];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

// A 400 x 300 window that logs the events its messages raise; the keyboard and mouse messages drive
// it.
class CLoggingWindow : public COGLWindow
{
  public:
    CLoggingWindow() : COGLWindow("Window routing", false, 400, 300, 16) { inputReady = false; }
    void OnSize() override
    {
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        log.push_back(
            Event("size %d %d%s", width, height, mode == GL_PROJECTION ? " in projection" : ""));
    }
    void OnLButtonDown(float x, float y) override { log.push_back(Event("ldown %g %g", x, y)); }
    void OnRButtonDown(float x, float y) override { log.push_back(Event("rdown %g %g", x, y)); }
    void OnLButtonUp() override { log.push_back("lup"); }
    void OnRButtonUp() override { log.push_back("rup"); }
    void OnMouseMove(int x, int y, int w, int h) override
    {
        log.push_back(Event("move %d %d %d %d", x, y, w, h));
    }
    void OnMouseDragLeft(int x, int y, int dx, int dy) override
    {
        log.push_back(Event("dragl %d %d %d %d", x, y, dx, dy));
    }
    void OnMouseDragRight(int x, int y, int dx, int dy) override
    {
        log.push_back(Event("dragr %d %d %d %d", x, y, dx, dy));
    }
    void OnKeyDown(int virtualKey) override { log.push_back(Event("keydown %d", virtualKey)); }
    void OnKeyUp(int virtualKey) override { log.push_back(Event("keyup %d", virtualKey)); }

    // Sends one message to the window procedure and returns the events it raised.
    std::vector<std::string> Send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        log.clear();
        SendMessageA(hwnd, message, wParam, lParam);
        return log;
    }

    std::vector<std::string> log;
};

class OGLWindowTest : public testing::Test
{
  protected:
    static void SetUpTestSuite() { RegisterWindowClass(GetModuleHandleA(NULL)); }
    CLoggingWindow window;
};

static std::vector<float> Matrix(GLenum which)
{
    std::vector<float> m(16);
    glGetFloatv(which, m.data());
    return m;
}

static std::vector<float> Identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// The perspective of a 54-degree vertical field of view, near plane 0.1 and far plane 200, worked
// out from its definition (column-major, as OpenGL keeps it).
static std::vector<float> Perspective(double aspect)
{
    const double pi = 3.14159265358979323846;
    double f = 1.0 / std::tan(27.0 * pi / 180.0);
    double nearPlane = 0.1, farPlane = 200.0;
    std::vector<float> m(16, 0.0f);
    m[0] = float(f / aspect);
    m[5] = float(f);
    m[10] = float((farPlane + nearPlane) / (nearPlane - farPlane));
    m[11] = -1.0f;
    m[14] = float(2.0 * farPlane * nearPlane / (nearPlane - farPlane));
    return m;
}

static void ExpectClose(const std::vector<float>& actual, const std::vector<float>& expected,
                        const char* what)
{
    for (size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5 * std::fmax(1.0, std::fabs(expected[i])))
            << what << " [" << i << "]";
}

TEST_F(OGLWindowTest, ASizeSetsTheViewportAndTheFieldOfViewForItsAspect)
{
    const struct
    {
        int width, height;
        double aspect; // a height of 0 counts as 1
        int maxDimension;
    } cases[] = {{800, 600, 800.0 / 600.0, 800},
                 {300, 600, 0.5, 600},
                 {640, 0, 640.0, 640},
                 {1000, 250, 4.0, 1000}};
    for (const auto& c : cases)
    {
        std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        glTranslatef(5, 0, 0); // a view left from a frame
        EXPECT_EQ(window.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.width, c.height)),
                  std::vector<std::string>{Event("size %d %d in projection", c.width, c.height)})
            << label;
        EXPECT_EQ(window.width, c.width) << label;
        EXPECT_EQ(window.height, c.height) << label;
        EXPECT_EQ(window.maxDimension, c.maxDimension) << label;
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], c.width) << label;
        EXPECT_EQ(viewport[3], c.height) << label;
        ExpectClose(Matrix(GL_PROJECTION_MATRIX), Perspective(c.aspect), label.c_str());
        // The modelview matrix is current again, and fresh.
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW) << label;
        EXPECT_EQ(Matrix(GL_MODELVIEW_MATRIX), Identity()) << label;
    }
}

TEST_F(OGLWindowTest, ASizeWhileMinimisedChangesNothing)
{
    window.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
    std::vector<float> projection = Matrix(GL_PROJECTION_MATRIX);
    EXPECT_EQ(window.Send(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0)), std::vector<std::string>{});
    EXPECT_EQ(window.width, 640);
    EXPECT_EQ(window.height, 480);
    EXPECT_EQ(window.maxDimension, 640);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 480);
    EXPECT_EQ(Matrix(GL_PROJECTION_MATRIX), projection);
}

TEST_F(OGLWindowTest, ButtonsTakeAndReleaseTheCaptureAndDragsFollowTheHeldButtons)
{
    // Neither a message nor a button: the capture taken away from outside.
    const UINT kLoseCapture = 0;
    const struct
    {
        UINT message;
        int x, y;
        std::vector<std::string> events;
        bool captured; // afterwards
    } steps[] = {
        // Positions are normalised by the longer side, 400: the centre (200, 150) is (0, 0).
        {WM_LBUTTONDOWN, 100, 50, {"ldown -0.5 -0.5"}, true},
        {WM_MOUSEMOVE, 110, 56, {"move 110 56 400 300", "dragl 110 56 10 6"}, true},
        {WM_RBUTTONDOWN, 110, 56, {"rdown -0.45 -0.47"}, true},
        {WM_MOUSEMOVE,
         105,
         60,
         {"move 105 60 400 300", "dragl 105 60 -5 4", "dragr 105 60 -5 4"},
         true},
        // The right button still holds the capture.
        {WM_LBUTTONUP, 105, 60, {"lup"}, true},
        {WM_MOUSEMOVE, 107, 60, {"move 107 60 400 300", "dragr 107 60 2 0"}, true},
        {WM_RBUTTONUP, 107, 60, {"rup"}, false},
        {WM_MOUSEMOVE, 120, 70, {"move 120 70 400 300"}, false},
        // A held button drags only while the window has the capture.
        {WM_LBUTTONDOWN, 200, 150, {"ldown 0 0"}, true},
        {kLoseCapture, 0, 0, {}, false},
        {WM_MOUSEMOVE, 210, 150, {"move 210 150 400 300"}, false},
        {WM_LBUTTONUP, 210, 150, {"lup"}, false},
    };
    ReleaseCapture(); // the window took it when it was made
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i)
    {
        const auto& step = steps[i];
        std::vector<std::string> events;
        if (step.message == kLoseCapture)
            ReleaseCapture();
        else
            events = window.Send(step.message, 0, MAKELPARAM(step.x, step.y));
        EXPECT_EQ(events, step.events) << "step " << i;
        EXPECT_EQ(GetCapture() == window.hwnd, step.captured) << "step " << i;
    }
}

TEST_F(OGLWindowTest, DeactivationMinimisesAndActivationRestores)
{
    // Activating a window that is not minimised restores nothing, so no size arrives.
    EXPECT_EQ(window.Send(WM_ACTIVATEAPP, TRUE, 0), std::vector<std::string>{});
    // The minimising size is ignored ...
    EXPECT_EQ(window.Send(WM_ACTIVATEAPP, FALSE, 0), std::vector<std::string>{});
    EXPECT_EQ(window.width, 400);
    // ... and restoring sends the client size again, which sets the projection up again.
    EXPECT_EQ(window.Send(WM_ACTIVATEAPP, TRUE, 0),
              std::vector<std::string>{"size 400 300 in projection"});
    EXPECT_TRUE(IsWindow(window.hwnd));
}

TEST_F(OGLWindowTest, WithDirectInputUpKeysAndButtonsRaiseNothing)
{
    ReleaseCapture();
    const UINT messages[] = {WM_KEYDOWN,   WM_KEYUP,       WM_LBUTTONDOWN, WM_MOUSEMOVE,
                             WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};
    window.inputReady = true;
    for (UINT message : messages)
        EXPECT_EQ(window.Send(message, 'W', MAKELPARAM(10, 10)), std::vector<std::string>{})
            << message;
    EXPECT_EQ(GetCapture(), nullptr);
    // The same key message drives the window once DirectInput is not up.
    window.inputReady = false;
    EXPECT_EQ(window.Send(WM_KEYDOWN, 'W', 0), std::vector<std::string>{"keydown 87"});
    EXPECT_EQ(window.Send(WM_KEYUP, 'W', 0), std::vector<std::string>{"keyup 87"});
}
