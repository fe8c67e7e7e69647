// A small random source with a fixed algorithm, so a seed replays the same
// games on every platform and standard library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace guyworld::soak {

class Rng {
 public:
  explicit Rng(std::uint64_t seed = 0) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1.
  int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // lo to hi, both included.
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool chance(double p) { return static_cast<double>(next() >> 11) * 0x1.0p-53 < p; }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
  }

 private:
  std::uint64_t state_;
};

// Mixes a run's seed with a game's number into that game's own seed.
inline std::uint64_t gameSeed(std::uint64_t runSeed, std::uint64_t game) {
  Rng mixer(runSeed * 0x100000001B3ull ^ (game + 1) * 0xD6E8FEB86659FD93ull);
  mixer.next();
  return mixer.next();
}

// Names typed at random come from letters and digits only, so that no answer
// can leave the soak's folder.
inline char safeCharacter(Rng& rng) {
  static constexpr char ALPHABET[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  return ALPHABET[rng.below(static_cast<int>(sizeof ALPHABET) - 1)];
}

inline std::string safeName(Rng& rng, int length) {
  std::string name;
  for (int i = 0; i < length; ++i)
    name += safeCharacter(rng);
  return name;
}

}  // namespace guyworld::soak
