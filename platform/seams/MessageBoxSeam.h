// MessageBoxSeam.h: lets tests see every MessageBoxA and answer it at once instead of showing a
// box. Only the test programs' build of the layer has it (PLATFORM_TEST_SEAMS); in the shipped
// layer every box is shown and the seam leaves no code behind.
#pragma once

#include "platform/wintypes.h"

// Sees one message box with the arguments as the caller passed them (the caption may be null) and
// returns its answer, which MessageBoxA then returns (IDOK for an OK box).
typedef int (*MessageBoxHook)(HWND owner, const char* text, const char* caption, UINT type);

// Installs the hook that answers every following MessageBoxA; null goes back to showing real boxes.
void PlatformSetMessageBoxHook(MessageBoxHook hook);

#ifdef PLATFORM_TEST_SEAMS
// The layer's side: the hook installed now, or null.
MessageBoxHook PlatformMessageBoxHook();
#else
// The shipped layer's side: no hook, every box is shown. A macro, so that no function of the seam
// is left in any build, optimised or not.
#define PlatformMessageBoxHook() MessageBoxHook(nullptr)
#endif
