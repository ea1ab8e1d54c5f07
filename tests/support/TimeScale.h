// TimeScale.h: TestTimeScale, the factor on the tests' deadlines for a machine slower than most.
#pragma once

// TEST_TIME_SCALE from the environment, as the test build was configured with it: a whole number of
// 1 or more; 1 when it is unset or not such a number.
int TestTimeScale();
