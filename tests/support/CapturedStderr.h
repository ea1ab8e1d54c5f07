// CapturedStderr.h: CCapturedStderr, what the code under test writes to standard error, caught in a
// temporary file for the test to read.
#pragma once

#include <string>

class CCapturedStderr
{
  public:
    // Sends file descriptor 2, and with it stderr and std::cerr, to a fresh temporary file until
    // Text() is called or the object goes; nothing is caught when no file can be made.
    CCapturedStderr();
    // Gives standard error back when Text() has not.
    ~CCapturedStderr();

    CCapturedStderr(const CCapturedStderr&) = delete;
    CCapturedStderr& operator=(const CCapturedStderr&) = delete;

    // Gives standard error back and returns all that was written to it since the capture began;
    // empty on a later call.
    std::string Text();

  private:
    // Flushes what is buffered into the file and puts the original descriptor 2 back.
    void Restore();

    int saved = -1; // the original descriptor 2, while the capture lasts
    int file = -1;  // the temporary file, already unlinked
};
