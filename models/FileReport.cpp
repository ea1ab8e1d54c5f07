// FileReport.cpp: formats a file problem into one line and writes it to standard error in one call.
#include "models/FileReport.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/cstdio.h"

// The name the user finds the file under: the system's paths are Windows paths, which the platform
// spells as this system does.
static std::string DisplayName(const char* fileName)
{
    return fileName ? NativePath(fileName) : "(no name)";
}

void ReportFileProblem(const char* kind, const char* fileName, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ReportFileProblemV(kind, fileName, format, arguments);
    va_end(arguments);
}

void ReportFileProblemV(const char* kind, const char* fileName, const char* format,
                        va_list arguments)
{
    char reason[256];
    std::vsnprintf(reason, sizeof reason, format, arguments);
    // One write for the whole line, so that it is not split by other output.
    std::string line = std::string(kind) + ": " + DisplayName(fileName) + ": " + reason + "\n";
    std::fputs(line.c_str(), stderr);
}
