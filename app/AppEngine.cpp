// AppEngine.cpp: the program's controls and per-frame OpenGL preparation.
#include "app/AppEngine.h"

#include "platform/gl.h"
#include "scene/Camera.h"
#include "scene/World.h"

// Turns key codes and mouse motion into changes of the camera's velocity, yaw and pitch, and owns
// the camera and the world that the base engine fetches for its frame cycle. Events come from
// polled devices or from window messages, and both turn the camera in proportion to the
// mouseSensitivity held by the window base class. PrepareFrame clears the buffers after polling
// and before the frame is simulated and drawn.
static const float kSensitivityStep = 0.05f;
static const float kMinSensitivity = 0.05f;
static const float kForwardStep = 2.0f;
static const float kSideStep = 1.0f;
static const float kMouseMoveStep = 0.25f;

CAppEngine::CAppEngine(const char* title, bool fullScreen, int width, int height, int bits)
    : CEngine(title, fullScreen, width, height, bits), camera(nullptr), world(nullptr)
{
    camera = new CCamera();
    world = new CWorld(camera);
}

CAppEngine::~CAppEngine()
{
    delete world;
    delete camera;
    world = nullptr;
    camera = nullptr;
}

bool CAppEngine::CanRun() const
{
    return world && world->populated;
}

void CAppEngine::PrepareFrame()
{
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
}

void CAppEngine::OnKeyDown(int virtualKey)
{
    switch (virtualKey)
    {
    case VK_ESCAPE:
        PostQuitMessage(0);
        break;
    case VK_LEFT:
        // Speeds are added to, not set: a key held through three polled frames takes 3 from x
        // before any damping.
        camera->velocity.x -= kSideStep;
        break;
    case VK_UP:
        camera->velocity.z += kForwardStep;
        break;
    case VK_RIGHT:
        camera->velocity.x += kSideStep;
        break;
    case VK_DOWN:
        camera->velocity.z -= kForwardStep;
        break;
    case VK_ADD:
        mouseSensitivity += kSensitivityStep;
        break;
    case VK_SUBTRACT:
        mouseSensitivity -= kSensitivityStep;
        // At 0.05 another press gives 0 and is put back to 0.05; zero would stop the turning and a
        // negative value would reverse it.
        if (mouseSensitivity < kMinSensitivity)
            mouseSensitivity = kMinSensitivity;
        break;
    default:
        break;
    }
}

void CAppEngine::OnMouseMoveRel(int dx, int dy)
{
    camera->yaw += dx * mouseSensitivity;
    camera->pitch -= dy * mouseSensitivity;
}

void CAppEngine::OnMouseMove(int x, int y, int width, int height)
{
    // Width 800 gives a centre of 400, where yaw stays unchanged; at sensitivity 2.0 the step is
    // 0.5.
    int centreX = width / 2;
    int centreY = height / 2;
    float step = mouseSensitivity * kMouseMoveStep;
    if (x < centreX)
        camera->yaw -= step;
    else if (x > centreX)
        camera->yaw += step;
    if (y < centreY)
        camera->pitch += step;
    else if (y > centreY)
        camera->pitch -= step;
}
