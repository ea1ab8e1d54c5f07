// Kernel.cpp: local memory, the current directory and text conversion on the C and POSIX run-times alone
// (no SDL), so that every backend builds it.
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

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

// Decodes the UTF-8 sequence at text[*at] (length bytes in all); a malformed one yields U+FFFD and
// skips a byte.
static WCHAR DecodeUtf8(const unsigned char* text, size_t length, size_t* at)
{
    unsigned char lead = text[*at];
    if (lead < 0x80)
    {
        ++*at;
        return lead;
    }
    int extra = (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 0;
    if (extra == 0 || *at + extra >= length)
    {
        ++*at;
        return 0xFFFD;
    }
    unsigned long code = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i)
    {
        unsigned char next = text[*at + i];
        if ((next & 0xC0) != 0x80)
        {
            ++*at;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    static const unsigned long smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    {
        ++*at;
        return 0xFFFD;
    }
    *at += extra + 1;
    return static_cast<WCHAR>(code);
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR wide,
                               int wideLength)
{
    // The system code page of a Linux machine is UTF-8.
    if ((codePage != CP_ACP && codePage != CP_UTF8) || !text || length == 0 || length < -1 ||
        wideLength < 0 || (wideLength > 0 && !wide))
        return 0;
    size_t count = length == -1 ? std::strlen(text) + 1 : static_cast<size_t>(length);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    std::vector<WCHAR> converted;
    for (size_t at = 0; at < count;)
        converted.push_back(DecodeUtf8(bytes, count, &at));
    if (wideLength == 0)
        return static_cast<int>(converted.size());
    if (converted.size() > static_cast<size_t>(wideLength))
        return 0;
    std::memcpy(wide, converted.data(), converted.size() * sizeof(WCHAR));
    return static_cast<int>(converted.size());
}
