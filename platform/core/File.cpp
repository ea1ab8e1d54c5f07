// File.cpp: fopen with Windows path semantics on top of the C runtime's own.
#include <cstdio>
#include <string>

FILE* PlatformFopen(const char* path, const char* mode)
{
    if (!path || !mode)
        return nullptr;
    std::string native(path);
    for (char& c : native)
        if (c == '\\')
            c = '/';
    return std::fopen(native.c_str(), mode);
}
