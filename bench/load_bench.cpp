// Loading a whole World on the headless host: prompt, 2320 reads, 2320 pictures.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench_folder.h"
#include "display/screen.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"
#include "world/game.h"
#include "world/grid.h"

namespace guyworld {
namespace {

// Cells go out column by column, rows 5 to 44 within each, with code 1 all round the edge.
void writeMixedWorld(const std::filesystem::path& folder) {
  std::ofstream out(folder / "bench.dat", std::ios::binary);
  for (int column = 3; column <= 60; ++column) {
    for (int row = 5; row <= 44; ++row) {
      bool border = column == 3 || column == 60 || row == 5 || row == 44;
      int code = border ? 1 : (column * 7 + row * 3) % 7;
      out << ' ' << code << " \r\n";
    }
  }
}

// The World number is set directly, so the script needs no key for it, only the name. The throw
// ends the body once the World is set up, and the caller takes an ending of kind EndProgram as
// success.
void loadBody() {
  startUp();
  theGame().state.worldNumber = 1;
  setUpWorld();
  throw ProgramEnd{};
}

void BM_LoadWorld(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.ready()) return state.SkipWithError("no temporary folder");
  writeMixedWorld(folder.path());
  for (auto _ : state) {
    // A load uses up the scripted keys, so each pass builds a new host, and that cost is in the
    // measured time.
    HeadlessHost host;
    host.type("bench").key(keys::ENTER);
    resetGame(host);
    ProgramEnd ending = runProgram(loadBody);
    benchmark::DoNotOptimize(ending);
    if (ending.kind != EndingKind::EndProgram) state.SkipWithError("the load failed");
  }
}
BENCHMARK(BM_LoadWorld)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace guyworld
