// ImageFile.cpp: the helpers the image readers share.
#include "models/ImageFile.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "models/FileReport.h"
#include "models/WholeFile.h"

// The largest file any accepted image needs: a 32-bit TGA of the largest size, with room for
// headers.
static const size_t kMaxFileBytes = size_t(kMaxSide) * kMaxSide * 4 + 65536;

void ReportImage(const char* fileName, const char* format, ...)
{
    if (!fileName)
        return;
    va_list arguments;
    va_start(arguments, format);
    // The reason's arguments travel on as a va_list, because a variadic function cannot hand its
    // own "..." to another one.
    ReportFileProblemV("texture", fileName, format, arguments);
    va_end(arguments);
}

unsigned char* ReadImageFile(const char* fileName, size_t* size)
{
    if (!fileName)
        return nullptr;
    const SWholeFileRules rules = {kMaxFileBytes,
                                   "any image of up to " + std::to_string(kMaxSide) + "x" +
                                       std::to_string(kMaxSide) + " pixels needs",
                                   kBlockMalloc, 0};
    SWholeFile file = ReadWholeFile(fileName, rules);
    // A zero-length file can come back as a block with size 0. It is turned into an ordinary
    // failure here, so the branch below reports it like the others.
    if (file.data && file.size == 0)
    {
        free(file.data);
        file = SWholeFile{nullptr, 0, "is empty", 0};
    }
    if (!file.data)
    {
        // The system's error text is added only for a nonzero error number: an empty file prints
        // just "is empty", without a trailing colon.
        ReportImage(fileName, "%s%s%s", file.reason.c_str(), file.error ? ": " : "",
                    file.error ? strerror(file.error) : "");
        return nullptr;
    }
    *size = file.size;
    // The block now belongs to the caller, who releases it with free, as kBlockMalloc asks for.
    return file.data;
}

unsigned char* AllocateImage(size_t count, const char* fileName)
{
    unsigned char* block = static_cast<unsigned char*>(malloc(count));
    if (!block)
        ReportImage(fileName, "cannot allocate %llu bytes for its pixels",
                    (unsigned long long)count);
    return block;
}

// Works in place. With pixelBytes 4 the fourth byte stays put: 10, 20, 30, 255 becomes 30, 20, 10,
// 255. A count of 0 touches nothing.
void SwapRedBlue(unsigned char* p, size_t count, size_t pixelBytes)
{
    for (size_t i = 0; i < count; ++i, p += pixelBytes)
    {
        unsigned char first = p[0];
        p[0] = p[2];
        p[2] = first;
    }
}
