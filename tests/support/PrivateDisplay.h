// PrivateDisplay.h: CPrivateDisplay, an Xvfb server of one test program's own, so that the program
// needs no display from whoever runs it and shares neither windows nor focus with other tests.
#pragma once

#include <sys/types.h>

#include <string>

class CPrivateDisplay
{
  public:
    // Starts Xvfb (1024 x 768, 24 bits) on a display number the server picks itself and sets
    // DISPLAY to it; Name() is empty, and DISPLAY unchanged, when no server came up within 10 s.
    CPrivateDisplay();
    // Ends the server. It also ends when the thread that made it ends, however that happens.
    ~CPrivateDisplay();

    CPrivateDisplay(const CPrivateDisplay&) = delete;
    CPrivateDisplay& operator=(const CPrivateDisplay&) = delete;

    // The display's name, ":N"; empty when the server did not start.
    const std::string& Name() const { return name; }

  private:
    // Reads the display number that the server writes to `fd` once it listens; -1 on failure.
    static int ReadDisplayNumber(int fd);

    pid_t server = -1;
    std::string name;
};
