// cstdio.h: the C runtime's buffered files with Windows path semantics: a backslash separates
// folders.
#pragma once

#include <cstdio>

#ifndef _WIN32
// fopen of a Windows path ("models\sodf8\tris.md2") relative to the current directory.
FILE* PlatformFopen(const char* path, const char* mode);
// The system's code calls fopen as it would on Windows; here that name reaches the translation
// above.
#define fopen PlatformFopen
#endif
