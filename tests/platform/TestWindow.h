// TestWindow.h: CTestWindow, a window of the layer that records every message its procedure
// receives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win32.h"

// One message as the window procedure saw it.
struct CRecordedMessage
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class CTestWindow
{
  public:
    // Creates an overlapped window whose client area is width x height (adjusted as the system
    // does); Handle() is null when creation fails. `onCreate` runs inside WM_CREATE, whose answer
    // is 0.
    CTestWindow(const char* title, int width, int height,
                std::function<void(HWND)> onCreate = nullptr);
    // Destroys the window when it still exists.
    ~CTestWindow();

    HWND Handle() const;
    // Shows the window and waits until it has the keyboard focus; false when the focus never comes.
    bool ShowAndWaitForFocus();
    // PumpUntil below, for this window's tests.
    bool PumpUntil(const std::function<bool()>& done);
    // The X window id of the window's display surface.
    unsigned long XWindowId() const;
    // Messages of one kind, in order of arrival.
    std::vector<CRecordedMessage> Messages(UINT message) const;

    // What the procedure saw.
    std::vector<CRecordedMessage> received;

    // The class's window procedure: records, runs onCreate inside WM_CREATE, passes the rest on to
    // DefWindowProcA.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    HWND window = nullptr;
    std::function<void(HWND)> onCreate;
};

// Dispatches messages as the program's loop does between frames until `done` holds; false when it
// still does not after `seconds` times TEST_TIME_SCALE (five by default: a wait here takes a tenth
// of that, so a machine ten times slower still passes).
bool PumpUntil(const std::function<bool()>& done, double seconds = 5.0);
// Dispatches the messages waiting now, as one pass of the program's loop between two frames does.
void PumpWaiting();

// Registers the class every CTestWindow uses (once per process).
void RegisterTestWindowClass();
// Runs a shell command (xdotool, import, ...) and returns its standard output; `status` gets its
// exit status.
std::string RunCommand(const std::string& command, int* status = nullptr);
