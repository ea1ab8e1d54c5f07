// CommandLine.h: the command-line habits every user tool shares. -h or --help prints the usage on
// standard output and exits 0; an unknown option or a wrong argument prints the reason and the
// usage on standard error and exits 2; a failure of the system is named with its reason (strerror).
#pragma once

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

static const int kToolFailed = 1;
static const int kToolUsageError = 2;
// What CheckToolArguments returns when the tool should go on with its arguments.
static const int kToolGoesOn = -1;

// Prints "tool: reason" and the usage on standard error; returns the usage error's exit code.
__attribute__((format(printf, 3, 4))) inline int
RefuseArguments(const char* tool, const char* usage, const char* format, ...)
{
    std::fprintf(stderr, "%s: ", tool);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "\n%s", usage);
    return kToolUsageError;
}

// Looks at the arguments before the tool uses any: returns 0 after printing the usage for -h or
// --help, kToolUsageError for an unknown option or fewer than `fewest` or more than `most` operands
// (most < 0: no limit), and kToolGoesOn otherwise.
inline int CheckToolArguments(int argc, char** argv, const char* tool, const char* usage,
                              int fewest, int most)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0)
        {
            std::fputs(usage, stdout);
            return 0;
        }
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-' && argv[i][1] != '\0')
            return RefuseArguments(tool, usage, "unknown option %s", argv[i]);
    const int operands = argc - 1;
    if (operands < fewest)
        return RefuseArguments(tool, usage, "too few arguments");
    if (most >= 0 && operands > most)
        return RefuseArguments(tool, usage, "too many arguments");
    return kToolGoesOn;
}

// Prints "tool: cannot <what> <path>: <the system's reason>" on standard error, the reason taken
// from `error` (an errno value; 0 when the system gave none); returns kToolFailed.
inline int ReportSystemError(const char* tool, const char* what, const char* path, int error)
{
    if (error != 0)
        std::fprintf(stderr, "%s: cannot %s %s: %s\n", tool, what, path, std::strerror(error));
    else
        std::fprintf(stderr, "%s: cannot %s %s\n", tool, what, path);
    return kToolFailed;
}
