// Every test program starts on the headless backend; a window test installs
// the real one itself.
#include <gtest/gtest.h>

#include "platform/headless.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  plat::InstallHeadless();
  return RUN_ALL_TESTS();
}
