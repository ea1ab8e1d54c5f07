// TempFolder.cpp: making, entering and removing a test's temporary folder.
#include "tests/support/TempFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>

// Makes a uniquely named folder with mkdtemp and enters it on request. The two members record what
// succeeded: a folder that can't be entered is removed and path cleared, leaving the destructor
// nothing to do. The destructor leaves the folder before removing it.
CTempFolder::CTempFolder(const char* prefix, bool enter)
{
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        return;
    path = pattern;
    if (!enter)
        return;
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) && chdir(path.c_str()) == 0)
    {
        previous = here;
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    path.clear();
}

CTempFolder::~CTempFolder()
{
    if (!previous.empty() && chdir(previous.c_str()) != 0)
        std::fprintf(stderr, "CTempFolder: cannot go back to %s\n", previous.c_str());
    if (path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
