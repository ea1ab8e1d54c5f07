// CapturedStderr.cpp: standard error sent to an unlinked temporary file and read back.
#include "tests/support/CapturedStderr.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

// Swaps descriptor 2 for a temporary file and back: the constructor keeps the original in saved,
// Restore puts it back, and Text restores first and then reads the file.
CCapturedStderr::CCapturedStderr()
{
    char path[] = "/tmp/stderr-XXXXXX";
    file = mkstemp(path);
    if (file < 0)
        return;
    unlink(path);
    // Flushed before the swap, so that earlier buffered output does not land in the capture.
    std::fflush(stderr);
    std::cerr.flush();
    saved = dup(2);
    if (saved < 0 || dup2(file, 2) < 0)
    {
        close(file);
        file = -1;
    }
}

CCapturedStderr::~CCapturedStderr()
{
    Restore();
    if (file >= 0)
        close(file);
}

void CCapturedStderr::Restore()
{
    if (saved < 0)
        return;
    std::fflush(stderr);
    std::cerr.flush();
    dup2(saved, 2);
    close(saved);
    saved = -1;
}

std::string CCapturedStderr::Text()
{
    Restore();
    std::string text;
    if (file < 0)
        return text;
    // Writing through descriptor 2 moved the offset it shares with this file.
    lseek(file, 0, SEEK_SET);
    char buffer[4096];
    ssize_t got;
    while ((got = read(file, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(got));
    close(file);
    file = -1;
    return text;
}
