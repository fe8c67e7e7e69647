// Drawing a whole playfield of mixed tiles on the headless host, with the
// break check made before every drawing call as in a game.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "display/drawing.h"
#include "display/screen.h"
#include "display/tiles.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"

namespace guyworld {
namespace {

constexpr int FIRST_COLUMN = 3;
constexpr int LAST_COLUMN = 60;
constexpr int FIRST_ROW = 5;
constexpr int LAST_ROW = 44;
constexpr int PLAYFIELD_CELLS = (LAST_COLUMN - FIRST_COLUMN + 1) * (LAST_ROW - FIRST_ROW + 1);

using Picture = void (*)();
constexpr std::array<Picture, 7> PICTURES = {drawFloor, drawWall,   drawRock, drawHole,
                                             drawGuy,   drawEnding, drawBlack};

// Every kind in every position against every neighbour, in a fixed order.
int kindAt(int column, int row) {
  return (column * 3 + row * 5 + (column * row) % 4) % 7;
}

void drawPlayfield() {
  for (int column = FIRST_COLUMN; column <= LAST_COLUMN; ++column) {
    for (int row = FIRST_ROW; row <= LAST_ROW; ++row) {
      drawCursor() = {column * CELL_SIZE, row * CELL_SIZE};
      PICTURES[static_cast<std::size_t>(kindAt(column, row))]();
    }
  }
}

// The scripted host's clock moves a millisecond at every reading, so that
// tests are deterministic; the Screen then presents about every eighth
// drawing call. With the monotonic clock it paces pumps and presents as it
// does in a window.
class WallClockHost : public HeadlessHost {
 public:
  std::int64_t nowMicros() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

template <typename HostType>
void BM_DrawPlayfield(benchmark::State& state) {
  HostType host;
  resetGame(host);
  setGraphicsMode();
  for (auto _ : state) {
    drawPlayfield();
    benchmark::DoNotOptimize(framebuffer().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * PLAYFIELD_CELLS);
  state.counters["presents"] =
      benchmark::Counter(host.presents(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawPlayfield<WallClockHost>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawPlayfield<HeadlessHost>)->Unit(benchmark::kMicrosecond);

// A World file's tile codes, in the file's order (column by column); empty
// when the file cannot be read.
std::vector<int> worldCodes(const std::string& name) {
  std::ifstream in(std::string(GUYWORLD_WORLDS_DIR) + "/" + name, std::ios::binary);
  std::vector<int> codes;
  int code = 0;
  while (in >> code)
    codes.push_back(code);
  return codes;
}

// A whole World's playfield as the loader draws it, on the host paced by the
// monotonic clock: the shipped Worlds, and one of Rocks only, the costliest
// picture everywhere.
void BM_DrawWorld(benchmark::State& state, const std::string& name) {
  std::vector<int> codes = name.empty() ? std::vector<int>(PLAYFIELD_CELLS, 2) : worldCodes(name);
  if (codes.size() != PLAYFIELD_CELLS) {
    state.SkipWithError("the World file could not be read");
    return;
  }
  for (int& code : codes) {
    if (code < 0 || code >= static_cast<int>(PICTURES.size())) code = 0;
  }
  WallClockHost host;
  resetScreen(&host);
  setGraphicsMode();
  for (auto _ : state) {
    std::size_t cell = 0;
    for (int column = FIRST_COLUMN; column <= LAST_COLUMN; ++column) {
      for (int row = FIRST_ROW; row <= LAST_ROW; ++row) {
        drawCursor() = {column * CELL_SIZE, row * CELL_SIZE};
        PICTURES[static_cast<std::size_t>(codes[cell++])]();
      }
    }
    benchmark::DoNotOptimize(framebuffer().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * PLAYFIELD_CELLS);
}
BENCHMARK_CAPTURE(BM_DrawWorld, World1, std::string("M1-Norm.dat"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawWorld, World2, std::string("M1-Hard.dat"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawWorld, Rocks, std::string())->Unit(benchmark::kMicrosecond);

// One picture over the whole playfield, to see which one costs what.
void BM_DrawPlayfieldOf(benchmark::State& state) {
  WallClockHost host;
  resetGame(host);
  setGraphicsMode();
  const Picture picture = PICTURES[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    for (int column = FIRST_COLUMN; column <= LAST_COLUMN; ++column) {
      for (int row = FIRST_ROW; row <= LAST_ROW; ++row) {
        drawCursor() = {column * CELL_SIZE, row * CELL_SIZE};
        picture();
      }
    }
    benchmark::DoNotOptimize(framebuffer().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * PLAYFIELD_CELLS);
}
BENCHMARK(BM_DrawPlayfieldOf)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace guyworld
