// Sound.cpp: placeholder until the DirectMusic stand-in exists; holds no interface yet.
#include "audio/Sound.h"

CSound::CSound() : segment(nullptr), buffer3D(nullptr), is3D(false) {}

CSound::~CSound() {}
