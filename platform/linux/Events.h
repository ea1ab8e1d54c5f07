// Events.h: what the backend's window, message and key-table parts share without SDL types.
#pragma once

#include "platform/win32.h"

// The Windows virtual-key code and the DirectInput code (the set-1 scan code, 0x80 for extended
// keys) of an SDL scancode; false for keys without a DirectInput code. The virtual key is 0 for the
// keys that make no key messages.
bool SdlKeyCodes(int scancode, int* virtualKey, int* dik);
// Reports once on standard error that no display could be opened, and why.
void ReportNoDisplay(const char* reason);
