// Every test program starts on the headless backend; a window test installs
// the real one itself.
#include <gtest/gtest.h>

#include "support/headless.h"

#if defined(__SANITIZE_ADDRESS__)
// The leak check at exit scans each thread's dynamic TLS within bounds the
// sanitizer runtime guessed when the block was first used. With this glibc
// the guess reads a header that is not there when a block starts 16 bytes
// into a page, and the scan then crashes on garbage bounds (the GL driver's
// shader compiler keeps such a block on the main thread). Without the guess
// the blocks are still heap memory that glibc's own tables point to, so the
// check still finds what leaks. Options given in ASAN_OPTIONS come on top.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  plat::InstallHeadless();
  return RUN_ALL_TESTS();
}
