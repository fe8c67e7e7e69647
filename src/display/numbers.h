// The game's numbers are single-precision floats holding whole numbers.
#pragma once

#include <cmath>

namespace guyworld {

// Nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double roundHalfEven(double value) {
  double down = std::floor(value);
  double fraction = value - down;
  if (fraction > 0.5) return down + 1;
  if (fraction < 0.5) return down;
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

}  // namespace guyworld
