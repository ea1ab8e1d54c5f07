// ByteBuffer.h: a growing little-endian byte buffer that the file writers fill and save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CByteBuffer
{
  public:
    // Appends one byte, a 16-bit or 32-bit little-endian integer, or a 32-bit IEEE float.
    void Put8(uint32_t value);
    void Put16(uint32_t value);
    void Put32(uint32_t value);
    void PutFloat(float value);
    // Appends `size` bytes of `text`, padded with zero bytes when the text is shorter.
    void PutText(const char* text, size_t size);
    // Overwrites the 32-bit little-endian integer at `offset` (which must already be written).
    void Patch32(size_t offset, uint32_t value);
    // Number of bytes written so far.
    size_t Size() const;
    // Writes the bytes to `path` whole or not at all (SaveFileWhole); returns false, with the
    // reason in errno, when the file cannot be written.
    bool Save(const std::string& path) const;

  private:
    std::vector<uint8_t> bytes;
};
