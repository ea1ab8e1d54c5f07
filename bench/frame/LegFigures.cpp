// LegFigures.cpp: percentiles and shares of the frame benchmark's samples.
#include "bench/frame/LegFigures.h"

#include <algorithm>
#include <cstdio>

// The p-th percentile (0 ... 100) of the samples, by nearest rank; the samples are sorted in place.
static double Percentile(std::vector<double>& samples, double p)
{
    std::sort(samples.begin(), samples.end());
    size_t rank = size_t(p / 100.0 * double(samples.size() - 1) + 0.5);
    return samples[std::min(rank, samples.size() - 1)];
}

void CLegFigures::Add(const CycleSample& sample)
{
    frames.push_back(sample.frame);
    floors.push_back(sample.floor);
    stubbedFrames.push_back(sample.stubbedFrame);
    stubbedFloors.push_back(sample.stubbedFloor);
    stubbedCalls.push_back(sample.stubbedCalls);
}

void CLegFigures::Append(const CLegFigures& other)
{
    for (size_t i = 0; i < other.frames.size(); ++i)
        Add(CycleSample{other.frames[i], other.floors[i], other.stubbedFrames[i],
                        other.stubbedFloors[i], other.stubbedCalls[i]});
    allocations.Add(other.allocations);
}

// Each cycle's a[i] / b[i].
static std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size(); ++i)
        ratios.push_back(a[i] / b[i]);
    return ratios;
}

// The own CPU of one side in each cycle, in seconds: its time with OpenGL stubbed less that of the
// same calls alone (what making them costs, whoever makes them).
static std::vector<double> OwnSeconds(const std::vector<double>& stubbed,
                                      const std::vector<double>& calls)
{
    std::vector<double> seconds;
    for (size_t i = 0; i < stubbed.size(); ++i)
        seconds.push_back(stubbed[i] - calls[i]);
    return seconds;
}

// p10, p50 and p90 of shares, in per cent.
static void PrintSpread(const char* what, std::vector<double> shares)
{
    std::printf("%s p10 %.2f%% p50 %.2f%% p90 %.2f%%", what, Percentile(shares, 10) * 100,
                Percentile(shares, 50) * 100, Percentile(shares, 90) * 100);
}

// Frame and floor with their spread, and frame / floor: the median of the cycles' ratios (a frame
// and its replay run back to back, under the same load) with its spread, and the ratio of the
// medians.
static void PrintTimes(const char* name, CLegFigures r)
{
    std::vector<double> paired = Ratios(r.frames, r.floors);
    double frame = Percentile(r.frames, 50), floor = Percentile(r.floors, 50);
    std::printf("%-19s frame p10 %6.3f p50 %6.3f p90 %6.3f ms | floor p10 %6.3f p50 %6.3f p90 "
                "%6.3f ms\n",
                name, Percentile(r.frames, 10) * 1e3, frame * 1e3, Percentile(r.frames, 90) * 1e3,
                Percentile(r.floors, 10) * 1e3, floor * 1e3, Percentile(r.floors, 90) * 1e3);
    std::printf("%-19s frame/floor %.3f (cycles p10 %.3f p90 %.3f; ratio of the medians %.3f)\n",
                name, Percentile(paired, 50), Percentile(paired, 10), Percentile(paired, 90),
                frame / floor);
}

// The times with OpenGL stubbed, and the own CPU of the engine and of the replay as shares of the
// frame.
static void PrintStubbed(const char* name, CLegFigures r)
{
    std::vector<double> stubbedShares = Ratios(r.stubbedFrames, r.frames);
    std::vector<double> engineShares =
        Ratios(OwnSeconds(r.stubbedFrames, r.stubbedCalls), r.frames);
    std::vector<double> replayShares =
        Ratios(OwnSeconds(r.stubbedFloors, r.stubbedCalls), r.frames);
    std::printf("%-19s GL stubbed, p50: engine %.3f ms, replay %.3f ms, the calls alone %.3f ms\n",
                name, Percentile(r.stubbedFrames, 50) * 1e3, Percentile(r.stubbedFloors, 50) * 1e3,
                Percentile(r.stubbedCalls, 50) * 1e3);
    std::printf("%-19s share of the frame:", name);
    PrintSpread(" engine stubbed", stubbedShares);
    PrintSpread(" | engine's own (less the calls)", engineShares);
    PrintSpread(" | replay's own", replayShares);
    std::printf("\n");
}

void CLegFigures::Print(const char* name) const
{
    PrintTimes(name, *this);
    PrintStubbed(name, *this);
}
