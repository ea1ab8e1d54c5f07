// fuzz_webwav.cpp: libFuzzer harness for the browser backend's own wave reader (the Linux build
// decodes with SDL's). The reader is plain C++, so it is compiled into the harness here; the
// platform library's decoder is then never linked in.
#include <cstddef>
#include <cstdint>

#include "platform/web/Wave.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SWavePcm pcm;
    if (DecodeWave(data, size, &pcm, nullptr))
    {
        // Touch every sample so a short or misread buffer shows up under the sanitizers.
        volatile int sum = 0;
        for (int16_t s : pcm.samples)
            sum += s;
        (void)sum;
    }
    return 0;
}
