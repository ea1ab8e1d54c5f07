// Ambient.cpp: wind and leaf noise filtered around the loop, gusts from periodic noise, birdsong
// wrapped around the loop's end, all mixed and written as PCM.
#include "tools/assetgen/Ambient.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/assetgen/ByteBuffer.h"
#include "tools/assetgen/Noise.h"
#include "tools/assetgen/Random.h"

static const double kPi = 3.14159265358979323846;

static std::vector<double> WhiteNoise(size_t count, uint64_t seed)
{
    CRandom random(seed);
    std::vector<double> noise(count);
    for (double& s : noise)
        s = random.Range(-1.0, 1.0);
    return noise;
}

// One-pole low-pass run twice around the buffer: the first pass only settles the filter, so the
// second pass starts where the loop ends and the output repeats seamlessly. `cutoff(i)` gives Hz
// per sample.
template <typename Cutoff>
static std::vector<double> LowPassAround(const std::vector<double>& in, Cutoff cutoff)
{
    std::vector<double> out(in.size());
    double state = 0.0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < in.size(); ++i)
        {
            double k = 1.0 - std::exp(-2.0 * kPi * cutoff(i) / kAmbientRate);
            state += k * (in[i] - state);
            out[i] = state;
        }
    return out;
}

// Slow noise in [0, 1] that completes `cycles` lattice cells over the loop, so it repeats with it.
static double LoopNoise(size_t i, size_t count, int cycles, uint32_t seed)
{
    return PeriodicNoise1(static_cast<double>(i) * cycles / count, cycles, seed);
}

static std::vector<double> Wind(size_t count)
{
    std::vector<double> noise = WhiteNoise(count, 101);
    auto cutoff = [&](size_t i) { return 140.0 + 260.0 * LoopNoise(i, count, 5, 103u); };
    std::vector<double> rumble = LowPassAround(LowPassAround(noise, cutoff), cutoff);
    for (size_t i = 0; i < count; ++i)
    {
        double gust = 0.35 + 0.65 * LoopNoise(i, count, 4, 107u) *
                                 (0.6 + 0.4 * LoopNoise(i, count, 11, 109u));
        rumble[i] *= 6.0 * gust;
    }
    return rumble;
}

static std::vector<double> Leaves(size_t count)
{
    std::vector<double> noise = WhiteNoise(count, 113);
    std::vector<double> low = LowPassAround(noise, [](size_t) { return 1800.0; });
    std::vector<double> rustle(count);
    for (size_t i = 0; i < count; ++i)
    {
        double flutter = LoopNoise(i, count, 240, 127u);
        double gust = LoopNoise(i, count, 6, 131u);
        double level = gust * gust * (0.4 + 0.6 * flutter * flutter);
        rustle[i] = (noise[i] - low[i]) * 0.22 * level;
    }
    return LowPassAround(rustle, [](size_t) { return 6000.0; });
}

// Adds one chirp: a sine gliding from `from` to `to` Hz under a smooth envelope, wrapped around the
// loop.
static void AddChirp(std::vector<double>* out, size_t start, double seconds, double from, double to,
                     double level)
{
    size_t length = static_cast<size_t>(seconds * kAmbientRate);
    double phase = 0.0;
    for (size_t k = 0; k < length; ++k)
    {
        double t = static_cast<double>(k) / length;
        double frequency =
            from + (to - from) * t + 60.0 * std::sin(2.0 * kPi * 30.0 * k / kAmbientRate);
        phase += 2.0 * kPi * frequency / kAmbientRate;
        double envelope = std::sin(kPi * t);
        (*out)[(start + k) % out->size()] += level * envelope * envelope * std::sin(phase);
    }
}

// A few distant songs, each a short run of chirps; one is placed across the loop's end on purpose.
static std::vector<double> Birds(size_t count)
{
    std::vector<double> out(count, 0.0);
    CRandom random(137);
    const double songStarts[] = {0.8, 3.1, 5.6, 7.9, 9.5, 11.0};
    for (double start : songStarts)
    {
        int chirps = 2 + static_cast<int>(random.Next() % 4);
        double base = random.Range(2600.0, 4200.0);
        double level = random.Range(0.08, 0.16);
        double at = start;
        for (int c = 0; c < chirps; ++c)
        {
            double seconds = random.Range(0.06, 0.16);
            double glide = random.Range(-900.0, 700.0);
            AddChirp(&out, static_cast<size_t>(at * kAmbientRate), seconds, base, base + glide,
                     level);
            at += seconds + random.Range(0.05, 0.14);
        }
    }
    return LowPassAround(out, [](size_t) { return 5000.0; });
}

static void PutWavHeader(CByteBuffer* out, uint32_t sampleCount)
{
    uint32_t dataBytes = sampleCount * 2;
    out->PutText("RIFF", 4);
    out->Put32(36 + dataBytes);
    out->PutText("WAVE", 4);
    out->PutText("fmt ", 4);
    out->Put32(16);
    out->Put16(1); // PCM
    out->Put16(1); // mono
    out->Put32(kAmbientRate);
    out->Put32(kAmbientRate * 2);
    out->Put16(2);  // bytes per frame
    out->Put16(16); // bits per sample
    out->PutText("data", 4);
    out->Put32(dataBytes);
}

bool WriteAmbient(const std::string& path)
{
    size_t count = static_cast<size_t>(kAmbientRate) * kAmbientSeconds;
    std::vector<double> wind = Wind(count), leaves = Leaves(count), birds = Birds(count);
    std::vector<double> mix(count);
    double peak = 1e-9;
    for (size_t i = 0; i < count; ++i)
    {
        mix[i] = wind[i] + leaves[i] + birds[i];
        peak = std::fmax(peak, std::fabs(mix[i]));
    }
    // Half of full scale: -6 dBFS, well below the -3 dBFS ceiling.
    double gain = 0.5 * 32767.0 / peak;
    CByteBuffer out;
    PutWavHeader(&out, static_cast<uint32_t>(count));
    for (double s : mix)
        out.Put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * gain))));
    return out.Save(path);
}
