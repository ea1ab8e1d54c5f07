// LoopSeamTest.cpp: the generated ambience loops without a click: its end flows into its start as
// smoothly as neighbouring stretches inside it flow into each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The 16-bit mono samples of a PCM WAV file and its rate; empty when the file is not such a WAV.
struct Wave
{
    int rate = 0;
    std::vector<int16_t> samples;
};

static uint32_t Little(const unsigned char* p, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

static Wave ReadWave(const std::string& path)
{
    Wave wave;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return wave;
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    if (bytes.size() < 12 || std::memcmp(&bytes[0], "RIFF", 4) != 0 ||
        std::memcmp(&bytes[8], "WAVE", 4) != 0)
        return wave;
    bool pcm16mono = false;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        uint32_t size = Little(&bytes[at + 4], 4);
        if (size > bytes.size() - at - 8)
            return Wave();
        const unsigned char* body = &bytes[at + 8];
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16)
        {
            pcm16mono =
                Little(body, 2) == 1 && Little(body + 2, 2) == 1 && Little(body + 14, 2) == 16;
            wave.rate = static_cast<int>(Little(body + 4, 4));
        }
        if (std::memcmp(&bytes[at], "data", 4) == 0 && pcm16mono)
            for (uint32_t i = 0; i + 1 < size; i += 2)
                wave.samples.push_back(static_cast<int16_t>(Little(body + i, 2)));
        at += 8 + size + (size & 1);
    }
    return wave;
}

static double Rms(const std::vector<double>& s, size_t begin, size_t count)
{
    double sum = 0.0;
    for (size_t i = begin; i < begin + count; ++i)
        sum += s[i] * s[i];
    return std::sqrt(sum / count);
}

static double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * (values.size() - 1))];
}

// Level change and sample step from one 10 ms stretch into the next, the seam compared with the
// inside.
TEST(LoopSeam, EndFlowsIntoStartLikeTheInside)
{
    Wave wave = ReadWave(ASSETS_DIR "/ambient.wav");
    ASSERT_GT(wave.rate, 0) << "ambient.wav is not 16-bit mono PCM";
    size_t window = static_cast<size_t>(wave.rate / 100);
    ASSERT_GT(wave.samples.size(), 100 * window);
    std::vector<double> s(wave.samples.begin(), wave.samples.end());
    size_t n = s.size();

    std::vector<double> levelChanges, steps;
    for (size_t at = window; at + window <= n; at += window)
    {
        levelChanges.push_back(std::fabs(Rms(s, at, window) - Rms(s, at - window, window)));
        steps.push_back(std::fabs(s[at] - s[at - 1]));
    }
    double seamLevelChange = std::fabs(Rms(s, 0, window) - Rms(s, n - window, window));
    double seamStep = std::fabs(s[0] - s[n - 1]);
    // Low wind makes the level of 10 ms stretches swing widely, so the level is held to the
    // inside's 99th percentile; a click shows as a sample step, which must be as small as 95 % of
    // the inside's.
    EXPECT_LE(seamLevelChange, Percentile(levelChanges, 0.99));
    EXPECT_LE(seamStep, Percentile(steps, 0.95));
}
