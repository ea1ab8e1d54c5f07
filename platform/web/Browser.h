// Browser.h: what the web backend's parts share: the page's events as messages and device state,
// the key table.
#pragma once

#include <cstddef>

#include "platform/win32.h"

// The canvas the program draws on and reads its input from (the page gives it this id).
#define BROWSER_CANVAS "#canvas"

// Starts listening to the page's keyboard, mouse and focus events (once); they reach the given
// window.
void BrowserListen(HWND window);
// Whether the page has the input focus (the foreground, as DirectInput sees it).
bool BrowserHasFocus();
// How many times the page has lost the focus so far; a device acquired before a loss reads as lost.
unsigned BrowserFocusLosses();
// Queues an input message; it comes out of PeekMessageA after the posted ones.
void BrowserQueueInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The exclusive DirectInput mouse turns the window's mouse messages off and locks the pointer while
// acquired.
void BrowserSetExclusiveMouse(bool on);

// Copies the DirectInput keyboard: keys held now, and keys pressed and released since the last read
// once more.
void BrowserTakeKeys(BYTE states[256]);
// Motion and wheel since the last read (wheel notches of 120) and the buttons held or pressed since
// then, in DirectInput's order: left, right, middle, fourth.
void BrowserTakeMouse(LONG* x, LONG* y, LONG* z, BYTE states[4]);
// Drops what the keyboard and mouse gathered so far (a new acquisition starts from nothing).
void BrowserClearInput();

// The Windows virtual-key code and the DirectInput code (the set-1 scan code, 0x80 for extended
// keys) of a DOM key code such as "KeyW" or "NumpadSubtract"; false for keys without one.
bool BrowserKeyCodes(const char* code, int* virtualKey, int* dik);
// The DOM code of the key table's entry at index, null past its last: the whole table, one by one.
const char* BrowserKeyCodeAt(size_t index);
