// Worlds made to order: a seed and a grade give one World, the same on every
// machine, that the solver has proven winnable, with the effort and the
// share of dead ends that its grade asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "solver/search.h"
#include "world/world.h"

namespace guyworld::worldgen {

struct GeneratedWorld {
  World board;
  solver::DeadEndReport proof;  // its solution is the shortest
  int effort = 0;               // moves + 2 x pushes of that solution
  int candidates = 0;           // sketches tried, this one included
};

// The search's budget for each candidate: far above what a room of the
// largest grade needs, so that no machine gives up where another answers.
inline constexpr std::size_t CANDIDATE_MEMORY = std::size_t{16} << 20;

// Candidates are drawn from the seed until one passes; nullopt only when
// none of MAX_CANDIDATES does.
inline constexpr int MAX_CANDIDATES = 2000;
std::optional<GeneratedWorld> generateWorld(std::uint64_t seed, int grade);

// The share of dead ends among the reachable positions, in tenths of a
// percent (so 203 is 20.3 %).
int deadEndPermille(const solver::DeadEndReport& report);

}  // namespace guyworld::worldgen
