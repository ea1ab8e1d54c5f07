// fuzz_webwav.cpp: libFuzzer harness for the layer's own wave reader, which the browser build
// decodes with (the Linux build decodes with SDL's).
#include <cstddef>
#include <cstdint>

#include "platform/openal/Wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SWavePcm pcm;
    if (ReadWave(data, size, &pcm, nullptr))
    {
        // Touch every sample so a short or misread buffer shows up under the sanitizers.
        volatile int sum = 0;
        for (int16_t s : pcm.samples)
            sum += s;
        (void)sum;
    }
    return 0;
}
