// SaveFile.cpp: a temporary file beside the target, renamed over it once it is whole.
#include "tools/assetgen/SaveFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// The mode fopen gives a new file: read and write for all, less what the umask takes away.
static mode_t NewFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Writes the bytes to an open temporary file and closes it; false with the first failure's errno.
static bool WriteAndClose(FILE* file, const void* data, size_t size)
{
    bool ok = std::fwrite(data, 1, size, file) == size && std::fflush(file) == 0 &&
              fsync(fileno(file)) == 0 && fchmod(fileno(file), NewFileMode()) == 0;
    int error = errno;
    // A close that fails loses what was still buffered: the file is not whole then either.
    if (std::fclose(file) != 0 && ok)
        return false;
    errno = error;
    return ok;
}

bool SaveFileWhole(const std::string& path, const void* data, size_t size)
{
    // In the same folder, so that the rename stays inside one file system and replaces at once.
    std::string temporary = path + ".XXXXXX";
    int descriptor = mkstemp(&temporary[0]);
    if (descriptor < 0)
        return false;
    FILE* file = fdopen(descriptor, "wb");
    if (!file)
        close(descriptor);
    if (file && WriteAndClose(file, data, size) &&
        std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    int error = errno;
    unlink(temporary.c_str());
    errno = error;
    return false;
}
