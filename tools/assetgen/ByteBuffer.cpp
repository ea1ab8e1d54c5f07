// ByteBuffer.cpp: little-endian encoding and saving of the generated files.
#include "tools/assetgen/ByteBuffer.h"

#include <cstring>

#include "tools/assetgen/SaveFile.h"

// Collects a file in memory: every append is split down to Put8 calls, so the byte order does not
// depend on the host.
void CByteBuffer::Put8(uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
}

void CByteBuffer::Put16(uint32_t value)
{
    // Put8 masks its argument, so 0x1234 goes out as 34, then 12.
    Put8(value);
    Put8(value >> 8);
}

void CByteBuffer::Put32(uint32_t value)
{
    Put16(value);
    Put16(value >> 16);
}

void CByteBuffer::PutFloat(float value)
{
    uint32_t bits;
    // Copies the bit pattern; a cast would convert the value and drop its fraction.
    std::memcpy(&bits, &value, sizeof bits);
    Put32(bits);
}

void CByteBuffer::PutText(const char* text, size_t size)
{
    // Text longer than size is cut and gets no terminating zero.
    size_t length = std::strlen(text);
    for (size_t i = 0; i < size; ++i)
        Put8(i < length ? static_cast<uint8_t>(text[i]) : 0);
}

void CByteBuffer::Patch32(size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
}

size_t CByteBuffer::Size() const
{
    return bytes.size();
}

bool CByteBuffer::Save(const std::string& path) const
{
    return SaveFileWhole(path, bytes.data(), bytes.size());
}
