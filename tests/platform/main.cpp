// main.cpp: the platform tests' entry point: every run of the program (CTest runs one test per
// run) gets an Xvfb display of its own, so no test needs the caller's display or shares its focus.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/support/PrivateDisplay.h"

// Keeps the display up while the tests run; not made when tests are only listed.
class CDisplayEnvironment : public testing::Environment
{
  public:
    void SetUp() override
    {
        display = std::make_unique<CPrivateDisplay>();
        ASSERT_FALSE(display->Name().empty()) << "no private Xvfb display";
    }
    void TearDown() override { display.reset(); }

  private:
    std::unique_ptr<CPrivateDisplay> display;
};

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The no-display tests run this program again as a child that must have no display at all.
    bool withDisplay = true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--no-display") == 0)
            withDisplay = false;
    if (withDisplay)
        testing::AddGlobalTestEnvironment(new CDisplayEnvironment);
    return RUN_ALL_TESTS();
}
