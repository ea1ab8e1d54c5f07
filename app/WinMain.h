// WinMain.h: the program's entry point, its window class registration and its exit codes.
#pragma once

#include "platform/win32.h"

// The process exit codes besides the quit message's 0.
const int kExitWindowFailed = -1; // the window class or the window could not be created
const int kExitSoundFailed = 2; // the sound could not be set up (the user was told and pressed OK)

// Registers the window class "Engine" with the window procedure and the arrow cursor; false when
// refused.
bool RegisterWindowClass(HINSTANCE instance);
// Runs the program; only instance is read. Returns the exit code.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
