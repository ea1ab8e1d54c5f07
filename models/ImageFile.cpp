// ImageFile.cpp: the helpers the image readers share.
#include "models/ImageFile.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "models/FileReport.h"
#include "platform/cstdio.h"

// The largest file any accepted image needs: a 32-bit TGA of the largest size, with room for
// headers.
static const size_t kMaxFileBytes = size_t(kMaxSide) * kMaxSide * 4 + 65536;

void ReportImage(const char* fileName, const char* format, ...)
{
    if (!fileName)
        return;
    va_list arguments;
    va_start(arguments, format);
    ReportFileProblemV("texture", fileName, format, arguments);
    va_end(arguments);
}

unsigned char* ReadImageFile(const char* fileName, size_t* size)
{
    // A null name returns null before anything is opened and without a message; ReportImage would
    // print none for it either.
    if (!fileName)
        return nullptr;
    FILE* file = fopen(fileName, "rb");
    if (!file)
    {
        ReportImage(fileName, "cannot be opened: %s", strerror(errno));
        return nullptr;
    }
    unsigned char* data = nullptr;
    // The length stays -1 when the seek or the measurement fails. The first three branches refuse
    // a negative length, so such a file ends in the last one as unreadable.
    long length = -1;
    if (fseek(file, 0, SEEK_END) == 0)
        length = ftell(file);
    // The size is judged before malloc, so an oversized file costs no memory: the limit is 8192 x
    // 8192 x 4 + 65536 = 268,500,992 bytes.
    if (length == 0)
        ReportImage(fileName, "is empty");
    else if (length > 0 && static_cast<unsigned long>(length) > kMaxFileBytes)
        ReportImage(fileName, "is %ld bytes, more than any image of up to %dx%d pixels needs",
                    length, kMaxSide, kMaxSide);
    else if (length > 0 && fseek(file, 0, SEEK_SET) == 0)
    {
        data = static_cast<unsigned char*>(malloc(size_t(length)));
        if (!data)
            ReportImage(fileName, "cannot allocate %ld bytes to read it", length);
        else if (fread(data, 1, size_t(length), file) != size_t(length))
        {
            ReportImage(fileName, "cannot be read");
            // After a short read the block is freed and nulled, so the shared exit below still
            // closes the file and returns null, not a half-filled block.
            free(data);
            data = nullptr;
        }
    }
    else
        ReportImage(fileName, "cannot be read");
    fclose(file);
    // The caller's size is written only on success; after a failure it keeps its old value.
    if (data)
        *size = size_t(length);
    return data;
}

unsigned char* AllocateImage(size_t count, const char* fileName)
{
    unsigned char* block = static_cast<unsigned char*>(malloc(count));
    if (!block)
        ReportImage(fileName, "cannot allocate %llu bytes for its pixels",
                    (unsigned long long)count);
    return block;
}

void SwapRedBlue(unsigned char* p, size_t count, size_t pixelBytes)
{
    // The step is a whole pixel, so a fourth byte stays where it is: with pixelBytes 4, the bytes
    // 10 20 30 40 become 30 20 10 40.
    for (size_t i = 0; i < count; ++i, p += pixelBytes)
    {
        unsigned char first = p[0];
        p[0] = p[2];
        p[2] = first;
    }
}
