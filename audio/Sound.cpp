// Sound.cpp: a loaded sound gives up its segment and 3D buffer.
#include "audio/Sound.h"

#include "platform/dmusici.h"

CSound::CSound() : segment(nullptr), buffer3D(nullptr), is3D(false) {}

CSound::~CSound()
{
    if (segment)
        segment->Release();
    segment = nullptr;
    if (buffer3D)
        buffer3D->Release();
    buffer3D = nullptr;
}
