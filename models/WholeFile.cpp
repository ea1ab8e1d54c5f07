// WholeFile.cpp: the one reader of whole asset files that the image and model readers share.
#include "models/WholeFile.h"

#include <cerrno>
#include <cstdlib>
#include <new>

#include "platform/cstdio.h"

// A failed read: no bytes, the reason and the system's error number.
static SWholeFile Failure(const std::string& reason, int error)
{
    return SWholeFile{nullptr, 0, reason, error};
}

// Why a path that is no regular file cannot be read as one.
static const char* WhatItIs(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return "is a folder, not a file";
    if (S_ISFIFO(status.st_mode))
        return "is a FIFO (a named pipe), not a file";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return "is a device, not a file";
    // Links are followed, so what else a path can name is a socket.
    return "is a socket, not a file";
}

// The length of an open file, which is left at its start; -1 when it cannot be measured.
static long MeasureFile(FILE* stream)
{
    if (fseek(stream, 0, SEEK_END) != 0)
        return -1;
    long size = ftell(stream);
    return size >= 0 && fseek(stream, 0, SEEK_SET) == 0 ? size : -1;
}

static unsigned char* Allocate(size_t count, EBlockAllocation allocation)
{
    // Never a request for 0 bytes, whose answer may be null: an empty file still gets a block.
    if (count == 0)
        count = 1;
    if (allocation == kBlockNewArray)
        return new (std::nothrow) unsigned char[count];
    return static_cast<unsigned char*>(malloc(count));
}

static void Release(unsigned char* block, EBlockAllocation allocation)
{
    if (allocation == kBlockNewArray)
        delete[] block;
    else
        free(block);
}

// Reads an open, measured file of size bytes into a block allocated as the rules say.
static SWholeFile ReadOpenFile(FILE* stream, size_t size, const SWholeFileRules& rules)
{
    if (size > rules.maxBytes)
        return Failure("is " + std::to_string(size) + " bytes, more than " + rules.limit, 0);
    unsigned char* data = Allocate(size + rules.spareBytes, rules.allocation);
    if (!data)
        return Failure("cannot allocate " + std::to_string(size) + " bytes to read it", 0);
    errno = 0;
    if (fread(data, 1, size, stream) != size)
    {
        Release(data, rules.allocation);
        return Failure("cannot be read", errno);
    }
    return SWholeFile{data, size, std::string(), 0};
}

SWholeFile ReadWholeFile(const char* fileName, const SWholeFileRules& rules)
{
    if (!fileName)
        return Failure("has no name", 0);
    // Asked before opening: opening a FIFO waits for a writer, which may never come.
    struct stat status;
    if (stat(fileName, &status) != 0)
        return Failure("cannot be opened", errno);
    if (!S_ISREG(status.st_mode))
        return Failure(WhatItIs(status), 0);
    FILE* stream = fopen(fileName, "rb");
    if (!stream)
        return Failure("cannot be opened", errno);
    long size = MeasureFile(stream);
    SWholeFile file =
        size >= 0 ? ReadOpenFile(stream, size_t(size), rules) : Failure("cannot be read", errno);
    fclose(stream);
    return file;
}
