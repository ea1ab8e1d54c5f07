// FileReport.h: the one line on standard error about an asset file that was refused or only partly
// used.
#pragma once

#include <cstdarg>

// Prints "kind: file: reason" as one line on standard error, the reason formatted as printf formats
// it; the file is named as it lies on disk here (a backslash between folders shows as '/' outside
// Windows).
void ReportFileProblem(const char* kind, const char* fileName, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The same with the reason's arguments already gathered.
void ReportFileProblemV(const char* kind, const char* fileName, const char* format,
                        va_list arguments) __attribute__((format(printf, 3, 0)));
