// cstdio.h: the C runtime's file functions (fopen, stat) with Windows path semantics: a backslash
// separates folders.
#pragma once

#include <cstdio>
#include <string>
#include <sys/stat.h>

#ifdef _WIN32
// Windows's own runtime takes backslashes: a path is spelt on disk as the system spells it.
inline std::string NativePath(const char* path)
{
    return path ? path : "";
}
#else
// A Windows path ("models\sodf8\tris.md2") as this system spells it ("models/sodf8/tris.md2");
// empty for null.
std::string NativePath(const char* path);
// fopen of a Windows path relative to the current directory.
FILE* PlatformFopen(const char* path, const char* mode);
// stat of a Windows path relative to the current directory.
int PlatformStat(const char* path, struct stat* status);
// The system's code calls fopen and stat as it would on Windows; here those names reach the
// translations above. sys/stat.h is included first, so its own declaration of stat stays as it is.
#define fopen PlatformFopen
#define stat(path, status) PlatformStat(path, status)
#endif
