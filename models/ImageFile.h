// ImageFile.h: what the BMP, PCX and TGA readers share: the size limit, little-endian fields, the
// line a refused file gets on standard error, and reading a whole file.
#pragma once

#include <cstddef>
#include <cstdint>

// No side of an image may exceed this; it keeps every byte count far below what 64 bits hold.
constexpr int kMaxSide = 8192;

// The little-endian 16- and 32-bit values at p.
inline unsigned ReadU16(const unsigned char* p)
{
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}

inline uint32_t ReadU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Prints one line on standard error naming an image file and why it was refused; a null name (bytes
// decoded without a file, as the tests and fuzzers do) keeps quiet.
void ReportImage(const char* fileName, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Reads the whole file into a malloc'd block; null, with the file's line printed, when it is no
// regular file (a folder, a FIFO, a device), cannot be opened or read, is empty or is larger than
// any image the readers accept.
unsigned char* ReadImageFile(const char* fileName, size_t* size);

// A malloc'd block of count bytes; null, with the file's line printed, when there is no memory for
// it.
unsigned char* AllocateImage(size_t count, const char* fileName);

// Exchanges the first and third byte of each of count pixels of pixelBytes (at least 3) bytes.
void SwapRedBlue(unsigned char* p, size_t count, size_t pixelBytes);
