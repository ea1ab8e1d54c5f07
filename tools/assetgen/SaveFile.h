// SaveFile.h: writing a generated file whole or not at all.
#pragma once

#include <cstddef>
#include <string>

// Writes size bytes to path through a temporary file beside it, which is renamed to path once every
// byte is written, flushed and on the disk: a write that fails (a full disk, say) leaves the file
// that was there before, or none, and no temporary file. The new file gets the mode a plain fopen
// would give it. False, with the reason in errno, on failure.
bool SaveFileWhole(const std::string& path, const void* data, size_t size);
