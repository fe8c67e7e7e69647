// The beep: a short square-wave tone queued on an audio device that is opened
// at the first beep, so start-up never pays for audio, and closed again soon
// after the tone has played: an open device's thread wakes for every buffer,
// silent or not, which would keep a waiting game busy.
#pragma once

#include <cstdint>
#include <vector>

namespace guyworld {

constexpr int BEEP_HZ = 800;
constexpr int BEEP_MS = 250;

// Signed 16-bit mono samples of a square wave.
std::vector<std::int16_t> squareWave(int sampleRate, int hz, int ms, std::int16_t amplitude);

class Beeper {
 public:
  Beeper() = default;
  ~Beeper();
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  // Never blocks; silent where no audio device can be had.
  void beep();
  // Lets a tone still playing finish, then closes the device.
  void close();

  // -1 while no device is open; else the milliseconds until it may be
  // closed: the tone played out, and a moment more for a beep that follows.
  int msUntilIdle() const;
  // Closes the device once that time has come.
  void closeIfIdle();

 private:
  bool open();

  std::uint32_t device_ = 0;
  bool tried_ = false;
  bool subsystem_ = false;
  std::vector<std::int16_t> tone_;
  std::uint32_t bytesPerSecond_ = 0;
  std::uint64_t idleAtTicks_ = 0;
};

}  // namespace guyworld
