// DirectMusicBackend.h: what the DirectMusic stand-in's parts share: seam switches, wave decoding,
// object factories.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DirectMusicSeam.h"
#include "platform/dsound.h"
#include "platform/wintypes.h"

class CDirectMusicOutput;

// Whether the test seam makes this step fail now.
bool DirectMusicStepFails(EDirectMusicStep step);

// Decoded wave data: interleaved signed 16-bit samples.
struct SWavePcm
{
    int channels = 1; // 1 or 2
    int rate = 22050; // samples per second per channel
    std::vector<int16_t> samples;
};

// Decodes a wave file held in memory, whatever SDL's reader takes (PCM of 8 to 32 bits, float,
// ADPCM, any channel count), into 16-bit mono or stereo (more channels are mixed down to stereo);
// false for a damaged file or one SDL cannot read, with the reason in `reason` when given.
bool DecodeWave(const uint8_t* data, size_t size, SWavePcm* pcm, std::string* reason = nullptr);

// The output behind one of the stand-in's performances or audio paths; null for any other object.
CDirectMusicOutput* DirectMusicOutputOf(IUnknown* object);
// Creates the loader; E_NOINTERFACE for an interface it does not have.
HRESULT CreateDirectMusicLoader(REFIID iid, void** object);
// Creates a performance; E_NOINTERFACE for an interface it does not have.
HRESULT CreateDirectMusicPerformance(REFIID iid, void** object);
// A new listener object (one reference) for OpenAL's listener on the output.
IDirectSound3DListener* CreateDirectMusicListener(CDirectMusicOutput* output);
