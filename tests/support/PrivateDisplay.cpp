// PrivateDisplay.cpp: starting and ending a test program's own Xvfb.
#include "tests/support/PrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

CPrivateDisplay::CPrivateDisplay()
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;
    // Everything the child uses is made before the fork: between fork and exec only plain system
    // calls are safe.
    std::string fd = std::to_string(pipeEnds[1]);
    // -noreset: without it the server resets whenever its last client (one xdotool call) leaves.
    const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",  "0",
                          "1024x768x24", "-nolisten",  "tcp",      "-noreset", nullptr};
    server = fork();
    if (server == 0)
    {
        // The server goes with the test program, even when a time limit kills it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        fcntl(pipeEnds[1], F_SETFD, 0);
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    close(pipeEnds[1]);
    int number = server > 0 ? ReadDisplayNumber(pipeEnds[0]) : -1;
    close(pipeEnds[0]);
    if (number < 0)
    {
        std::fprintf(stderr, "CPrivateDisplay: Xvfb did not start\n");
        return;
    }
    name = ":" + std::to_string(number);
    setenv("DISPLAY", name.c_str(), 1);
}

CPrivateDisplay::~CPrivateDisplay()
{
    if (server <= 0)
        return;
    kill(server, SIGTERM);
    int status = 0;
    waitpid(server, &status, 0);
}

int CPrivateDisplay::ReadDisplayNumber(int fd)
{
    std::string text;
    while (text.find('\n') == std::string::npos)
    {
        pollfd ready = {fd, POLLIN, 0};
        char buffer[16];
        if (poll(&ready, 1, 10000) != 1)
            return -1;
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return -1;
        text.append(buffer, static_cast<size_t>(got));
    }
    char* end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() && number >= 0 ? static_cast<int>(number) : -1;
}
