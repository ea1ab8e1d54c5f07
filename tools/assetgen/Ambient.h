// Ambient.h: the synthesised outdoor ambience (wind, leaves, distant birds) and its WAV writer.
#pragma once

#include <string>

// Sample rate and length of the ambience.
const int kAmbientRate = 22050;
const int kAmbientSeconds = 12;

// Synthesises the ambience, which loops without a click (every component repeats over the file's
// length), peaking at -6 dBFS, and writes it as 16-bit mono PCM WAV. False on a write error.
bool WriteAmbient(const std::string& path);
