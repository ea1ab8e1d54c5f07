// TempFolder.h: CTempFolder, a fresh folder for one test, optionally the current directory, removed
// at the end.
#pragma once

#include <string>

class CTempFolder
{
  public:
    // Makes a fresh empty folder /tmp/<prefix>-XXXXXX (a path with no dot: the image loaders read
    // the text after the first dot); with enter, also makes it the current directory. Path() is
    // empty, and nothing was entered, when the folder cannot be made or entered.
    explicit CTempFolder(const char* prefix, bool enter = false);
    // Goes back to the directory it was made in if it entered the folder, then removes the folder
    // with everything in it.
    ~CTempFolder();

    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // The folder's absolute path; empty when it could not be made.
    const std::string& Path() const { return path; }
    // The path of name inside the folder.
    std::string File(const std::string& name) const { return path + "/" + name; }

  private:
    std::string path;
    std::string previous; // the directory to go back to; empty when the folder was not entered
};
