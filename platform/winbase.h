// winbase.h: Win32 kernel services: the performance counter, local memory, the current directory,
// text conversion and sleeping.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else

#include "platform/wintypes.h"

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

#define CP_ACP 0
#define CP_UTF8 65001

// The high-resolution counter in counts; FALSE for a null pointer. Never runs backwards.
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);
// The counter's counts per second; FALSE for a null pointer.
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// A block of `bytes` bytes, zeroed with LMEM_ZEROINIT; null when memory runs out.
HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes);
// Frees a block from LocalAlloc (null is allowed); returns null.
HLOCAL WINAPI LocalFree(HLOCAL block);

// Copies the current directory into the buffer and returns its length; when it does not fit,
// returns the size needed including the terminator and leaves the buffer alone; 0 on failure.
DWORD WINAPI GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
// Converts code-page text (CP_ACP is the system's, UTF-8 here) to wide text. A length of -1 means
// zero-terminated and counts the terminator. Returns the wide characters written, or needed when
// `wideLength` is 0; 0 when the buffer is too small or the arguments are bad.
int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide,
                               int wideLength);

// Suspends the thread for at least the given milliseconds.
void WINAPI Sleep(DWORD milliseconds);

#endif
