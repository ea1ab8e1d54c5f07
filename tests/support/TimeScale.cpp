// TimeScale.cpp: the factor on the tests' deadlines, read once from the environment.
#include "tests/support/TimeScale.h"

#include <cstdlib>

int TestTimeScale()
{
    static const int scale = []
    {
        const char* text = std::getenv("TEST_TIME_SCALE");
        if (!text)
            return 1;
        char* end = nullptr;
        long value = std::strtol(text, &end, 10);
        return end != text && *end == '\0' && value >= 1 && value <= 1000 ? static_cast<int>(value)
                                                                          : 1;
    }();
    return scale;
}
