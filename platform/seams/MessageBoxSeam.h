// MessageBoxSeam.h: lets tests see every MessageBoxA and answer it at once instead of showing a
// box.
#pragma once

#include "platform/wintypes.h"

// Sees one message box with the arguments as the caller passed them (the caption may be null) and
// returns its answer, which MessageBoxA then returns (IDOK for an OK box).
typedef int (*MessageBoxHook)(HWND owner, const char* text, const char* caption, UINT type);

// Installs the hook that answers every following MessageBoxA; null goes back to showing real boxes.
void PlatformSetMessageBoxHook(MessageBoxHook hook);

// The layer's side: the hook installed now, or null.
MessageBoxHook PlatformMessageBoxHook();
