// WaveCodecs.h: the sample encodings of wave files, decoded a block at a time into 16-bit samples.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/openal/WaveFormat.h"

// The whole frames that a block of `bytes` bytes holds: for PCM, A-law, mu-law and float any run of
// whole frames is a block; an ADPCM block is `blockAlign` bytes, and one cut short still yields
// the frames before the cut.
size_t WaveBlockFrames(const SWaveFormat& format, size_t bytes);
// Decodes the WaveBlockFrames(format, bytes) frames of one block into `out`, interleaved 16-bit
// samples of every channel.
void DecodeWaveBlock(const SWaveFormat& format, const uint8_t* block, size_t bytes, int16_t* out);
