// DirectMusicWaveFile.h: writes small PCM wave files (a steady sine tone) for the sound tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The bytes of a PCM wave file of a sine tone; bits 8 or 16, the same tone in every channel.
inline std::vector<uint8_t> MakeToneWave(int channels, int rate, int bits, double seconds,
                                         double hertz = 440.0, double amplitude = 0.5)
{
    int frames = static_cast<int>(seconds * rate);
    int bytesPerSample = bits / 8;
    uint32_t dataBytes = static_cast<uint32_t>(frames * channels * bytesPerSample);
    std::vector<uint8_t> out;
    auto put32 = [&out](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&out](uint32_t v)
    {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(static_cast<uint32_t>(channels));
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate * channels * bytesPerSample));
    put16(static_cast<uint32_t>(channels * bytesPerSample));
    put16(static_cast<uint32_t>(bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    for (int f = 0; f < frames; ++f)
    {
        double v = amplitude * std::sin(2.0 * M_PI * hertz * f / rate);
        for (int c = 0; c < channels; ++c)
        {
            if (bits == 8)
                out.push_back(static_cast<uint8_t>(std::lround(128.0 + 127.0 * v)));
            else
                put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(32767.0 * v))));
        }
    }
    return out;
}

// Writes the bytes to a file; false when it cannot be written.
inline bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}
