// The text files on the headless host: a whole World file read value by
// value, and written the same way, as the loader and the editor use them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_folder.h"
#include "display/screen.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"
#include "world/text_files.h"

namespace guyworld {
namespace {

// One value for each cell of 58 columns by 40 rows. The file writer and both benchmarks count with
// it, so a read pass takes exactly the values the file holds and never reaches its end.
constexpr int WORLD_VALUES = 2320;

// Values run 40 to a column, and i / 40 shifts the pattern by one per column: value 39 is 195 % 7
// = 6, value 40 is (200 + 1) % 7 = 5.
void writeWorldBytes(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < WORLD_VALUES; ++i)
    out << ' ' << (i * 5 + i / 40) % 7 << " \r\n";
}

void BM_ReadWorldFile(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  writeWorldBytes(folder.path() / "bench.dat");
  HeadlessHost host;
  resetGame(host);
  // The reads run outside runProgram, so a ProgramEnd they throw has to be caught here to become a
  // benchmark error.
  try {
    for (auto _ : state) {
      float sum = 0;
      openForInput(1, "bench.dat");
      for (int i = 0; i < WORLD_VALUES; ++i)
        sum += readNumber(1);
      // Closing inside the loop frees number 1, so the next pass opens the file again from its
      // first value.
      closeFile(1);
      benchmark::DoNotOptimize(sum);
    }
  } catch (const ProgramEnd& ending) {
    state.SkipWithError(("the read ended the program: " + ending.message).c_str());
  }
  state.SetItemsProcessed(state.iterations() * WORLD_VALUES);
}
BENCHMARK(BM_ReadWorldFile)->Unit(benchmark::kMicrosecond);

void BM_WriteWorldFile(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  HeadlessHost host;
  resetGame(host);
  try {
    for (auto _ : state) {
      openForOutput(2, "bench.dat");
      for (int i = 0; i < WORLD_VALUES; ++i)
        writeNumberLine(2, static_cast<float>((i * 5 + i / 40) % 7));
      // The close is part of the measured pass, along with whatever output it still has to finish.
      closeFile(2);
    }
  } catch (const ProgramEnd& ending) {
    state.SkipWithError(("the write ended the program: " + ending.message).c_str());
  }
  state.SetItemsProcessed(state.iterations() * WORLD_VALUES);
}
BENCHMARK(BM_WriteWorldFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace guyworld
