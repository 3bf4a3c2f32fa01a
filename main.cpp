/*
 * Hands control to QuarmothMain and returns its result as the exit code.
 */
#include "startup/startup.h"

int main() {
  return QuarmothMain();
}
