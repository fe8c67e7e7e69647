// The X11 side of the window tests, for a bare X server without a window
// manager:
//
//   xwin_tool find TITLE TIMEOUT_MS          prints the id of the mapped window
//   xwin_tool size ID                        prints "WIDTH HEIGHT"
//   xwin_tool geometry ID                    prints "X Y WIDTH HEIGHT", the place on
//                                            the screen as the X server has it
//   xwin_tool close ID                       sends WM_DELETE_WINDOW, as a window
//                                            manager's close button would
//   xwin_tool grab ID OUT.ppm                the window's pixels
//   xwin_tool check SHOT.ppm REF.ppm         the shot shows REF (a logical screen)
//                                            at the largest whole-number scale the
//                                            640 x 480 graphics screen fits at,
//                                            centred on black, palette colours only
//   xwin_tool wait-match ID REF.ppm TIMEOUT_MS [SHOT.ppm]
//                                            grabs until the check passes
//   xwin_tool wait-contains ID REF.ppm TIMEOUT_MS [SHOT.ppm]
//                                            grabs until the window holds REF
//                                            somewhere, every pixel exact at a
//                                            whole-number scale (a compositor's
//                                            output with the game's window in it)
//   xwin_tool class ID                       prints the window's class (WM_CLASS)
//   xwin_tool icon-matches ID ICON.png       the window's icon (_NET_WM_ICON) holds
//                                            the PNG's picture at its size
//   xwin_tool tone FILE [RATE]               FILE (signed 16-bit mono samples, as
//                                            the disk audio driver writes them)
//                                            holds one beep: about 800 Hz for
//                                            about a quarter second
//
// Exit status 0 on success, 1 on a failed check or timeout, 2 on misuse.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ppm.h"

using guyworld::window_test::Image;
using guyworld::window_test::PALETTE;
using guyworld::window_test::Rgb;

namespace {

bool xFailed = false;
constexpr int GRAPHICS_SCREEN_HEIGHT = 480;

int onXError(Display*, XErrorEvent*) {
  xFailed = true;
  return 0;
}

Display* openDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "xwin_tool: cannot open display %s\n", std::getenv("DISPLAY"));
    std::exit(2);
  }
  XSetErrorHandler(onXError);
  return display;
}

// The window's title: _NET_WM_NAME, or WM_NAME where it has no other.
std::string titleOf(Display* display, Window window) {
  std::string title;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                         False, XInternAtom(display, "UTF8_STRING", False), &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 8) {
    title.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  char* name = nullptr;
  if (title.empty() && XFetchName(display, window, &name) && name) title = name;
  if (name) XFree(name);
  return title;
}

Window findByTitle(Display* display, Window window, const std::string& title) {
  XWindowAttributes attributes;
  if (titleOf(display, window) == title && XGetWindowAttributes(display, window, &attributes) &&
      attributes.map_state == IsViewable) {
    return window;
  }
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && !found; ++i)
      found = findByTitle(display, children[i], title);
    if (children) XFree(children);
  }
  return found;
}

int channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1))
    ++shift;
  const unsigned long max = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

bool grab(Display* display, Window window, Image& image) {
  xFailed = false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || xFailed) return false;
  XImage* shot = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                           static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  XSync(display, False);
  if (!shot || xFailed) return false;
  image.width = attributes.width;
  image.height = attributes.height;
  image.pixels.resize(static_cast<std::size_t>(image.width) *
                      static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      image.pixels[static_cast<std::size_t>(y * image.width + x)] = {
          static_cast<std::uint8_t>(channel(pixel, shot->red_mask)),
          static_cast<std::uint8_t>(channel(pixel, shot->green_mask)),
          static_cast<std::uint8_t>(channel(pixel, shot->blue_mask))};
    }
  }
  XDestroyImage(shot);
  return true;
}

bool isPaletteColour(const Rgb& colour) {
  for (const Rgb& entry : PALETTE)
    if (entry == colour) return true;
  return false;
}

std::string describe(const Rgb& colour) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d,%d,%d)", colour.r, colour.g, colour.b);
  return text;
}

// The check of the window's picture against a logical screen; on failure the
// reason goes into `why`.
bool matches(const Image& shot, const Image& reference, std::string& why) {
  // Both screens at the scale the 480 rows of the graphics screen fit at: the
  // 400-row text screen is centred in the same window, not scaled up alone.
  const int scale =
      std::max(1, std::min(shot.width / reference.width, shot.height / GRAPHICS_SCREEN_HEIGHT));
  const int left = (shot.width - reference.width * scale) / 2;
  const int top = (shot.height - reference.height * scale) / 2;
  char line[256];
  if (left < 0 || top < 0) {
    std::snprintf(line, sizeof line, "window %dx%d is smaller than the %dx%d picture", shot.width,
                  shot.height, reference.width, reference.height);
    why = line;
    return false;
  }
  long foreign = 0;
  long borderWrong = 0;
  long cellWrong = 0;
  std::string first;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const Rgb& got = shot.at(x, y);
      if (!isPaletteColour(got) && foreign++ == 0) {
        std::snprintf(line, sizeof line, "first colour outside the palette %s at (%d,%d); ",
                      describe(got).c_str(), x, y);
        first += line;
      }
      const int lx = x - left;
      const int ly = y - top;
      const bool inside =
          lx >= 0 && ly >= 0 && lx < reference.width * scale && ly < reference.height * scale;
      if (!inside) {
        if (!(got == PALETTE[0]) && borderWrong++ == 0) {
          std::snprintf(line, sizeof line, "first border pixel not black %s at (%d,%d); ",
                        describe(got).c_str(), x, y);
          first += line;
        }
        continue;
      }
      const Rgb& want = reference.at(lx / scale, ly / scale);
      if (!(got == want) && cellWrong++ == 0) {
        std::snprintf(
            line, sizeof line,
            "first picture pixel wrong at window (%d,%d) = logical (%d,%d): %s, want %s; ", x, y,
            lx / scale, ly / scale, describe(got).c_str(), describe(want).c_str());
        first += line;
      }
    }
  }
  std::snprintf(line, sizeof line,
                "window %dx%d, scale %d, offset (%d,%d): %ld non-palette, %ld border, %ld "
                "picture pixels wrong",
                shot.width, shot.height, scale, left, top, foreign, borderWrong, cellWrong);
  why = first + line;
  return foreign == 0 && borderWrong == 0 && cellWrong == 0;
}

// Whether REF, scaled up by `scale`, lies in the shot with its top left at
// (left, top). The lit pixels are looked at first: they tell a wrong place
// at once, where the black of a text screen would match for many rows.
bool holdsAt(const Image& shot, const Image& reference, int scale, int left, int top) {
  if (left < 0 || top < 0 || left + reference.width * scale > shot.width ||
      top + reference.height * scale > shot.height) {
    return false;
  }
  for (const bool lit : {true, false}) {
    for (int ly = 0; ly < reference.height; ++ly) {
      for (int lx = 0; lx < reference.width; ++lx) {
        const Rgb& want = reference.at(lx, ly);
        if (!(want == PALETTE[0]) != lit) continue;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx)
            if (!(shot.at(left + lx * scale + dx, top + ly * scale + dy) == want)) return false;
      }
    }
  }
  return true;
}

// Finds REF anywhere in the shot at the largest whole-number scale it
// appears at; `why` tells where, or that it is nowhere.
bool contains(const Image& shot, const Image& reference, std::string& why) {
  int anchorX = -1;
  int anchorY = -1;
  for (int y = 0; y < reference.height && anchorX < 0; ++y)
    for (int x = 0; x < reference.width && anchorX < 0; ++x)
      if (!(reference.at(x, y) == PALETTE[0])) {
        anchorX = x;
        anchorY = y;
      }
  if (anchorX < 0) {
    why = "the reference is all black: nothing to look for";
    return false;
  }
  const Rgb& anchor = reference.at(anchorX, anchorY);
  char line[160];
  const int largest = std::min(shot.width / reference.width, shot.height / reference.height);
  for (int scale = largest; scale >= 1; --scale) {
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        if (!(shot.at(x, y) == anchor)) continue;
        const int left = x - anchorX * scale;
        const int top = y - anchorY * scale;
        if (holdsAt(shot, reference, scale, left, top)) {
          std::snprintf(line, sizeof line, "the %dx%d picture at scale %d, top left (%d,%d)",
                        reference.width, reference.height, scale, left, top);
          why = line;
          return true;
        }
      }
    }
  }
  std::snprintf(line, sizeof line, "the %dx%d picture is nowhere in the %dx%d window",
                reference.width, reference.height, shot.width, shot.height);
  why = line;
  return false;
}

Window parseId(const char* text) {
  return static_cast<Window>(std::strtoul(text, nullptr, 0));
}

// Finds the sounding stretch of the samples and measures its length and
// frequency from the sign changes.
int checkTone(const char* path, int rate) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    std::printf("no audio file %s\n", path);
    return 1;
  }
  std::vector<std::int16_t> samples;
  unsigned char pair[2];
  while (std::fread(pair, 1, 2, file) == 2)
    samples.push_back(static_cast<std::int16_t>(pair[0] | (pair[1] << 8)));
  std::fclose(file);
  std::size_t first = samples.size();
  std::size_t last = 0;
  long changes = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (first == samples.size()) first = i;
    last = i;
  }
  if (first == samples.size()) {
    std::printf("the audio is silent (%zu samples)\n", samples.size());
    return 1;
  }
  for (std::size_t i = first + 1; i <= last; ++i)
    if ((samples[i] < 0) != (samples[i - 1] < 0)) ++changes;
  const double seconds = static_cast<double>(last - first + 1) / rate;
  const double hz = static_cast<double>(changes) / 2.0 / seconds;
  std::printf("tone of %.3f s at %.1f Hz\n", seconds, hz);
  return (seconds > 0.2 && seconds < 0.3 && hz > 760 && hz < 840) ? 0 : 1;
}

// _NET_WM_ICON: one or more pictures, each its width, its height and then
// ARGB pixels, one to a long.
std::vector<unsigned long> iconProperty(Display* display, Window window) {
  const Atom name = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(display, window, name, 0, 1 << 24, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data && format == 32) {
    // Format 32 comes as longs, sign-extended where they are wider.
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i)
      values.push_back(longs[i] & 0xffffffffUL);
  }
  if (data) XFree(data);
  return values;
}

// The window's icon of the PNG's size must show its pixels: the same colour
// where the PNG is opaque, transparent where it is.
int checkIcon(Display* display, Window window, const char* pngFile) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  std::vector<std::uint8_t> rgba;
  if (png_image_begin_read_from_file(&png, pngFile)) {
    png.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) rgba.clear();
  }
  if (rgba.empty()) {
    std::printf("cannot read %s\n", pngFile);
    return 2;
  }
  const std::vector<unsigned long> icons = iconProperty(display, window);
  if (icons.empty()) {
    std::printf("the window has no icon\n");
    return 1;
  }
  for (std::size_t at = 0; at + 2 <= icons.size();) {
    const unsigned long width = icons[at];
    const unsigned long height = icons[at + 1];
    const std::size_t pixels = width * height;
    if (at + 2 + pixels > icons.size()) break;
    if (width == png.width && height == png.height) {
      for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned long argb = icons[at + 2 + i];
        const std::uint8_t* want = &rgba[4 * i];
        const bool opaque = want[3] != 0;
        const bool same = opaque ? argb == (0xff000000ul | (unsigned long)want[0] << 16 |
                                            (unsigned long)want[1] << 8 | want[2])
                                 : (argb >> 24) == 0;
        if (!same) {
          std::printf("icon pixel (%zu,%zu) is %08lx, the PNG's is %02x%02x%02x%02x\n", i % width,
                      i / width, argb, want[3], want[0], want[1], want[2]);
          return 1;
        }
      }
      std::printf("the window's %lux%lu icon is the PNG's picture\n", width, height);
      return 0;
    }
    std::printf("the window's icon is %lux%lu; ", width, height);
    at += 2 + pixels;
  }
  std::printf("none is %ux%u\n", png.width, png.height);
  return 1;
}

int usage() {
  std::fprintf(stderr, "usage: see the top of xwin_tool.cpp\n");
  return 2;
}

// The commands that talk to the X server.
int runOnDisplay(Display* display, int argc, char** argv) {
  const std::string command = argv[1];
  if (command == "class" && argc == 3) {
    XClassHint hint{};
    if (!XGetClassHint(display, parseId(argv[2]), &hint)) return 1;
    std::printf("%s\n", hint.res_class ? hint.res_class : "");
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return 0;
  }
  if (command == "icon-matches" && argc == 4) return checkIcon(display, parseId(argv[2]), argv[3]);
  if (command == "find" && argc == 4) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[3]));
    for (;;) {
      const Window found = findByTitle(display, DefaultRootWindow(display), argv[2]);
      if (found) {
        std::printf("%lu\n", found);
        return 0;
      }
      if (std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::fprintf(stderr, "xwin_tool: no window titled %s\n", argv[2]);
    return 1;
  }
  if (command == "size" && argc == 3) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, parseId(argv[2]), &attributes) || xFailed) return 1;
    std::printf("%d %d\n", attributes.width, attributes.height);
    return 0;
  }
  if (command == "geometry" && argc == 3) {
    XWindowAttributes attributes;
    const Window window = parseId(argv[2]);
    Window child = 0;
    int x = 0;
    int y = 0;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child) || xFailed) {
      return 1;
    }
    std::printf("%d %d %d %d\n", x, y, attributes.width, attributes.height);
    return 0;
  }
  if (command == "close" && argc == 3) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = parseId(argv[2]);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XSync(display, False);
    return xFailed ? 1 : 0;
  }
  if (command == "grab" && argc == 4) {
    Image shot;
    if (!grab(display, parseId(argv[2]), shot)) return 1;
    return guyworld::window_test::writePpm(argv[3], shot) ? 0 : 1;
  }
  const bool waitMatch = command == "wait-match";
  if ((waitMatch || command == "wait-contains") && (argc == 5 || argc == 6)) {
    Image reference;
    if (!guyworld::window_test::readPpm(argv[3], reference)) return 2;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[4]));
    Image shot;
    std::string why = "no picture grabbed";
    for (;;) {
      if (grab(display, parseId(argv[2]), shot) &&
          (waitMatch ? matches(shot, reference, why) : contains(shot, reference, why))) {
        std::printf("%s\n", why.c_str());
        return 0;
      }
      if (std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (argc == 6 && !shot.pixels.empty()) guyworld::window_test::writePpm(argv[5], shot);
    std::printf("%s\n", why.c_str());
    return 1;
  }
  return usage();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  if (command == "check" && argc == 4) {
    Image shot;
    Image reference;
    if (!guyworld::window_test::readPpm(argv[2], shot) ||
        !guyworld::window_test::readPpm(argv[3], reference)) {
      std::fprintf(stderr, "xwin_tool: cannot read the images\n");
      return 2;
    }
    std::string why;
    const bool ok = matches(shot, reference, why);
    std::printf("%s\n", why.c_str());
    return ok ? 0 : 1;
  }
  if (command == "tone" && (argc == 3 || argc == 4))
    return checkTone(argv[2], argc == 4 ? std::atoi(argv[3]) : 44100);
  Display* display = openDisplay();
  const int status = runOnDisplay(display, argc, argv);
  XCloseDisplay(display);
  return status;
}
