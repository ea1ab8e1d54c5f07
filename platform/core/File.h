// File.h: the layer's own file helper: a whole file read at once, after making sure it is one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The whole of the file at path (a path of this system) in data. False, with the reason, when the
// path is no regular file (a folder, a FIFO, a device: refused before it is opened, which for a
// FIFO would wait for a writer), cannot be opened or read, or has more than maxBytes bytes.
bool PlatformReadFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>* data,
                      std::string* reason);
