// Kernel.cpp: local memory, the current directory and text conversion on the C and POSIX run-times
// alone (no SDL), so that every backend builds it.
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/core/WideText.h"
#include "platform/winbase.h"

HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes)
{
    // Blocks never move here, so LMEM_MOVEABLE gets a fixed block as well.
    size_t size = bytes ? bytes : 1;
    return (flags & LMEM_ZEROINIT) ? std::calloc(1, size) : std::malloc(size);
}

HLOCAL WINAPI LocalFree(HLOCAL block)
{
    std::free(block);
    return nullptr;
}

DWORD WINAPI GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer)
{
    std::vector<char> path(256);
    while (!getcwd(path.data(), path.size()))
    {
        if (path.size() > 65536)
            return 0;
        path.resize(path.size() * 2);
    }
    size_t length = std::strlen(path.data());
    if (!buffer || bufferLength < length + 1)
        return static_cast<DWORD>(length + 1);
    std::memcpy(buffer, path.data(), length + 1);
    return static_cast<DWORD>(length);
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR wide,
                               int wideLength)
{
    // The system code page of a Linux machine is UTF-8; bytes that are not UTF-8 are kept as
    // escapes, so a path converted here still names its file.
    if ((codePage != CP_ACP && codePage != CP_UTF8) || !text || length == 0 || length < -1 ||
        wideLength < 0 || (wideLength > 0 && !wide))
        return 0;
    size_t count = length == -1 ? std::strlen(text) + 1 : static_cast<size_t>(length);
    std::wstring converted = WideFromBytes(text, count);
    if (wideLength == 0)
        return static_cast<int>(converted.size());
    if (converted.size() > static_cast<size_t>(wideLength))
        return 0;
    std::memcpy(wide, converted.data(), converted.size() * sizeof(WCHAR));
    return static_cast<int>(converted.size());
}
