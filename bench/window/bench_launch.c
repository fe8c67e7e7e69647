/* Starts a program for the window benchmark: notes the time just before exec
 * (BENCH_EXEC_NS, CLOCK_MONOTONIC) and preloads the present shim into it only.
 *
 *   bench_launch SHIM.so PROGRAM [ARG...]
 */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  char stamp[32];
  snprintf(stamp, sizeof stamp, "%lld", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
  setenv("BENCH_EXEC_NS", stamp, 1);
  setenv("LD_PRELOAD", argv[1], 1);
  execvp(argv[2], argv + 2);
  perror("bench_launch");
  return 127;
}
