// The beep: a short square-wave tone queued on an audio device that is opened
// at the first beep, so start-up never pays for audio.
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

 private:
  bool open();

  std::uint32_t device_ = 0;
  bool tried_ = false;
  bool subsystem_ = false;
  std::vector<std::int16_t> tone_;
  std::uint32_t bytesPerSecond_ = 0;
};

}  // namespace guyworld
