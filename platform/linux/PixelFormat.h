// PixelFormat.h: what the shared pixel-format calls need of each backend (no SDL or browser type).
#pragma once

#include <vector>

#include "platform/win32.h"

// The formats the backend's display offers, by 1-based index; empty when there is no display.
const std::vector<PIXELFORMATDESCRIPTOR>& BackendOfferedFormats();
