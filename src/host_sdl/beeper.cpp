#include "host_sdl/beeper.h"

#include <SDL.h>

namespace guyworld {
namespace {

constexpr int PREFERRED_RATE = 44100;
constexpr std::int16_t AMPLITUDE = 6000;
// Beeps beyond this much queued sound are dropped, so a burst of them cannot
// pile up a long tail of tone.
constexpr std::uint32_t QUEUE_LIMIT_MS = 1000;
// How long the device stays open after a tone, so that beeps in a row (keys
// typed past the end of a line) do not open it again for each.
constexpr std::uint64_t LINGER_MS = 1000;
// A device closed with tone still queued first plays it out: the close waits
// until the device has taken it all, as a busy machine may play it slower
// than its rate, but no longer than this beyond its length, so a device that
// stalls cannot hold the game. Then a moment for the last buffer taken.
constexpr std::uint64_t DRAIN_SLACK_MS = 3000;
constexpr Uint32 DRAIN_LOOK_MS = 5;
constexpr Uint32 LAST_BUFFER_MS = 20;

}  // namespace

std::vector<std::int16_t> squareWave(int sampleRate, int hz, int ms, std::int16_t amplitude) {
  const auto count = static_cast<std::size_t>(static_cast<std::int64_t>(sampleRate) * ms / 1000);
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Which half of its period the sample falls in, in whole numbers so the
    // edges land on the same samples every period.
    const std::int64_t phase = static_cast<std::int64_t>(i) * hz * 2 / sampleRate;
    samples[i] = (phase % 2 == 0) ? amplitude : static_cast<std::int16_t>(-amplitude);
  }
  return samples;
}

Beeper::~Beeper() {
  close();
}

bool Beeper::open() {
  if (tried_) return device_ != 0;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = PREFERRED_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  tone_ = squareWave(have.freq, BEEP_HZ, BEEP_MS, AMPLITUDE);
  bytesPerSecond_ = static_cast<std::uint32_t>(have.freq) * sizeof(std::int16_t);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Beeper::beep() {
  if (!open()) return;
  if (SDL_GetQueuedAudioSize(device_) > bytesPerSecond_ * QUEUE_LIMIT_MS / 1000) return;
  SDL_QueueAudio(device_, tone_.data(),
                 static_cast<std::uint32_t>(tone_.size() * sizeof(std::int16_t)));
  const std::uint64_t queuedMs = SDL_GetQueuedAudioSize(device_) * 1000ULL / bytesPerSecond_;
  idleAtTicks_ = SDL_GetTicks64() + queuedMs + LINGER_MS;
}

int Beeper::msUntilIdle() const {
  if (device_ == 0) return -1;
  const std::uint64_t now = SDL_GetTicks64();
  return now >= idleAtTicks_ ? 0 : static_cast<int>(idleAtTicks_ - now);
}

void Beeper::closeIfIdle() {
  // The queue is checked too: the device may have played slower than its rate.
  if (msUntilIdle() == 0 && SDL_GetQueuedAudioSize(device_) == 0) close();
}

void Beeper::close() {
  if (device_ != 0) {
    const std::uint32_t queued = SDL_GetQueuedAudioSize(device_);
    if (queued > 0 && bytesPerSecond_ > 0) {
      const std::uint64_t giveUpAt =
          SDL_GetTicks64() + queued * 1000ULL / bytesPerSecond_ + DRAIN_SLACK_MS;
      while (SDL_GetQueuedAudioSize(device_) > 0 && SDL_GetTicks64() < giveUpAt)
        SDL_Delay(DRAIN_LOOK_MS);
      SDL_Delay(LAST_BUFFER_MS);
    }
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
  tried_ = false;
}

}  // namespace guyworld
