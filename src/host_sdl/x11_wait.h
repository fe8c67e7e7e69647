// An idle key wait on X11 in one system call. SDL's own timed wait pumps the
// X connection twice before it sleeps, some twenty reads a round, which is
// most of what the game costs while it waits at a prompt.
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

  // Returns true as soon as the server has sent something or Xlib holds
  // events not yet taken, false after timeoutMs of quiet.
  bool wait(int timeoutMs);

 private:
  void* library_ = nullptr;
  void* display_ = nullptr;
  int fd_ = -1;
  bool unflushed_ = true;
  int (*flush_)(void*) = nullptr;
};

}  // namespace guyworld
