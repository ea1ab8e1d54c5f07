// Events.h: what the backend's window, message and key-table parts share without SDL types.
#pragma once

#include "platform/win32.h"

// The Windows virtual-key code of an SDL scancode; 0 for keys without one.
int VirtualKeyFromScancode(int scancode);
// The PC keyboard's set-1 scan code of an SDL scancode, with 0x100 added for extended keys; 0 when
// unknown.
int ScanCodeFromScancode(int scancode);
// Reports once on standard error that no display could be opened, and why.
void ReportNoDisplay(const char* reason);
