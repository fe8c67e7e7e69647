// The generator's own random numbers: a fixed integer recipe, so that a seed
// gives the same World with every compiler and standard library (their
// distributions are free to differ, and do).
#pragma once

#include <cstdint>

namespace guyworld::worldgen {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  // 64 bits of the splitmix sequence.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // A whole number from 0 to count - 1, every one as likely (count > 0).
  int below(int count) {
    const auto range = static_cast<std::uint64_t>(count);
    // Draws below this limit would favour the small values: draw again.
    const std::uint64_t limit = (0 - range) % range;
    std::uint64_t drawn = next();
    while (drawn < limit)
      drawn = next();
    return static_cast<int>(drawn % range);
  }

  // From low to high, both included.
  int between(int low, int high) { return low + below(high - low + 1); }

  bool chance(int percent) { return below(100) < percent; }

 private:
  std::uint64_t state_;
};

}  // namespace guyworld::worldgen
