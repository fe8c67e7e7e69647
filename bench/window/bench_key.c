/* Presses and releases one key through XTEST and prints the CLOCK_MONOTONIC
 * time of the press, for the key latency of the window benchmark.
 *
 *   bench_key KEYSYM-NAME      (DISPLAY names the server)
 */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <time.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(argv[1]));
  if (!code) return 1;
  XSync(display, False);
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  XTestFakeKeyEvent(display, code, True, 0);
  XFlush(display);
  XTestFakeKeyEvent(display, code, False, 0);
  XSync(display, False);
  printf("%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
  XCloseDisplay(display);
  return 0;
}
