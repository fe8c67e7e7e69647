// An idle key wait on X11 in one system call, with no timeout: it sleeps on
// the X connection and the stop signals' pipe together, so that whatever the
// server sends (a key, a window event) or a stop signal wakes it at once, and
// nothing else does. SDL's own wait pumps the X connection twice before it
// sleeps, some twenty reads a round, and a stop signal does not wake it.
#pragma once

struct SDL_Window;

namespace guyworld {

class X11Wait {
 public:
  X11Wait() = default;
  ~X11Wait();
  X11Wait(const X11Wait&) = delete;
  X11Wait& operator=(const X11Wait&) = delete;

  // False where the window is not on X11; the caller then waits through SDL.
  bool attach(SDL_Window* window);
  void detach();
  bool attached() const { return display_ != nullptr; }

  // To be called around anything that talks to the server through SDL (a
  // pump, a present, a window call). The next wait then flushes: that sends
  // requests left in Xlib's buffer, so the server is not kept waiting while
  // we sleep, and moves events already read off the connection into Xlib's
  // queue, where the wait sees them.
  void noteOutput() { unflushed_ = true; }

  // Returns true as soon as the server has sent something, Xlib holds events
  // not yet taken or a stop signal has come; false after timeoutMs of quiet
  // (negative: no limit, 0: only looks).
  bool wait(int timeoutMs);

 private:
  void* library_ = nullptr;
  void* display_ = nullptr;
  int fd_ = -1;
  bool unflushed_ = true;
  int (*flush_)(void*) = nullptr;
};

}  // namespace guyworld
