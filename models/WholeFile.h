// WholeFile.h: an asset file read into memory whole, once it is known to be a file of a sane size.
#pragma once

#include <cstddef>
#include <string>

// How a file's block is allocated, which says how its owner frees it.
enum EBlockAllocation
{
    kBlockMalloc,   // freed with free
    kBlockNewArray, // freed with delete[]
};

// What a reader takes: the largest file, the words that say why a larger one is refused, and how
// its block is allocated.
struct SWholeFileRules
{
    size_t maxBytes;   // a larger file is refused before anything is allocated for it
    std::string limit; // ends the reason for a larger file: "is N bytes, more than <limit>"
    EBlockAllocation allocation;
    size_t spareBytes; // allocated after the file's own bytes and not counted in its size
};

// What came of reading a file: its bytes, or why there are none.
struct SWholeFile
{
    unsigned char* data; // size + spareBytes bytes, allocated as the rules say; null on failure
    size_t size;         // the file's length; 0 on failure
    std::string reason;  // on failure, one line without the file's name: "is a folder, not a file"
    int error;           // on failure, the system's error number (errno); 0 when it gave none
};

// Reads the whole file with one read. Fails when the path is no regular file (a folder, a FIFO, a
// device or a socket, said in the reason; asked before opening, since opening a FIFO waits for a
// writer that may never come), cannot be opened or read, is larger than the rules allow, or no
// memory is left for it. An empty file is read, with size 0.
SWholeFile ReadWholeFile(const char* fileName, const SWholeFileRules& rules);
