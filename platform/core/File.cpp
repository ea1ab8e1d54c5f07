// File.cpp: Windows paths as paths of this system, fopen and stat on them, and whole files read at
// once.
#include "platform/core/File.h"

#include <cerrno>
#include <cstring>

#include "platform/cstdio.h"

// This file is where the system's fopen and stat reach the C runtime's own.
#undef fopen
#undef stat

std::string NativePath(const char* path)
{
    std::string native(path ? path : "");
    for (char& c : native)
        if (c == '\\')
            c = '/';
    return native;
}

FILE* PlatformFopen(const char* path, const char* mode)
{
    if (!path || !mode)
        return nullptr;
    return std::fopen(NativePath(path).c_str(), mode);
}

int PlatformStat(const char* path, struct stat* status)
{
    if (!path || !status)
    {
        errno = EFAULT;
        return -1;
    }
    return stat(NativePath(path).c_str(), status);
}

static bool Refuse(std::string* reason, const char* why)
{
    *reason = why;
    return false;
}

bool PlatformReadFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>* data,
                      std::string* reason)
{
    // Asked before opening: opening a FIFO waits for a writer, which may never come.
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return Refuse(reason, std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return Refuse(reason, "not a regular file");
    if (static_cast<uint64_t>(status.st_size) > maxBytes)
        return Refuse(reason, "the file is too large");
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return Refuse(reason, std::strerror(errno));
    data->resize(static_cast<size_t>(status.st_size));
    bool whole = data->empty() || std::fread(data->data(), 1, data->size(), file) == data->size();
    std::fclose(file);
    if (!whole)
        return Refuse(reason, "the file cannot be read");
    reason->clear();
    return true;
}
