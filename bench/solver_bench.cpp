// The solver on the two default Worlds: the shortest solution, found from
// push to push and move by move, and the full count of dead ends. Each must
// stay well within 10 s and 1 GB.
#include <benchmark/benchmark.h>

#include <string>

#include "solver/search.h"
#include "world/world.h"
#include "world/world_reading.h"

namespace guyworld::solver {
namespace {

World defaultWorld(const char* name) {
  return readWorldFile(std::string(GUYWORLD_WORLDS_DIR) + "/" + name + ".dat").value().world;
}

template <typename Search>
void run(benchmark::State& state, const char* name, Search search) {
  const World board = defaultWorld(name);
  std::size_t positions = 0;
  for (auto _ : state) {
    positions = search(board);
    benchmark::DoNotOptimize(positions);
  }
  state.counters["positions"] = static_cast<double>(positions);
}

std::size_t shortest(const World& board) {
  return solve(board).positionsExplored;
}
std::size_t shortestStepByStep(const World& board) {
  return solveStepByStep(board).positionsExplored;
}
std::size_t deadEnds(const World& board) {
  return countDeadEnds(board).positions;
}

BENCHMARK_CAPTURE(run, solve_world1, "M1-Norm", shortest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, solve_world2, "M1-Hard", shortest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, solve_step_by_step_world2, "M1-Hard", shortestStepByStep)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, dead_ends_world2, "M1-Hard", deadEnds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace guyworld::solver
