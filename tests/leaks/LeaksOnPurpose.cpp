// LeaksOnPurpose.cpp: a program that leaks an SDL surface and an OpenAL buffer, to show that the
// leak checks see them.
#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>

#include <cstdio>
#include <thread>
#include <vector>

// Makes a surface and forgets it; prints the size of its pixel buffer, the larger of its two blocks
// (on standard error, which is unbuffered: the leak check ends the process without flushing
// standard output).
static void LeakSurface()
{
    SDL_Surface* surface = SDL_CreateRGBSurface(0, 123, 45, 32, 0, 0, 0, 0);
    if (!surface)
    {
        std::fprintf(stderr, "no surface: %s\n", SDL_GetError());
        return;
    }
    std::fprintf(stderr, "surface pixels %d bytes\n", surface->pitch * surface->h);
}

// Fills a buffer and never deletes it, then closes its context and device; returns false when no
// device opens.
static bool LeakBuffer()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context))
    {
        std::fprintf(stderr, "no sound device\n");
        return false;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    std::vector<short> samples(7777, 1000);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(short)), 22050);
    std::fprintf(stderr, "buffer %u filled, error %d\n", buffer, alGetError());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    return true;
}

int main()
{
    // On a thread that has ended, so that no stale copy of the surface's pointer on a live stack
    // keeps it reachable.
    std::thread(LeakSurface).join();
    return LeakBuffer() ? 0 : 1;
}
