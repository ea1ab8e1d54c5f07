// fuzz_wav.cpp: libFuzzer harness for the layer's one wave reader, behind the DirectMusic loader on
// every backend.
#include <cstddef>
#include <cstdint>

#include "platform/openal/Wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SWavePcm pcm;
    if (DecodeWave(data, size, &pcm))
    {
        // Touch every sample so a short or misread buffer shows up under the sanitizers.
        volatile int sum = 0;
        for (int16_t s : pcm.samples)
            sum += s;
        (void)sum;
    }
    return 0;
}
