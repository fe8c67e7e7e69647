// The text files on the headless host: a whole World file read value by
// value, and written the same way, as the loader and the editor use them.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "display/screen.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"
#include "world/text_files.h"

namespace guyworld {
namespace {

constexpr int WORLD_VALUES = 2320;

// A fresh folder as the current directory for one benchmark's life.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "guyworld-files-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    previous_ = std::filesystem::current_path();
    if (!path_.empty()) std::filesystem::current_path(path_);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  bool ready() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

void writeWorldBytes(const char* name) {
  std::ofstream out(name, std::ios::binary);
  for (int i = 0; i < WORLD_VALUES; ++i)
    out << ' ' << (i * 5 + i / 40) % 7 << " \r\n";
}

void BM_ReadWorldFile(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  writeWorldBytes("bench.dat");
  HeadlessHost host;
  resetGame(host);
  try {
    for (auto _ : state) {
      float sum = 0;
      openForInput(1, "bench.dat");
      for (int i = 0; i < WORLD_VALUES; ++i)
        sum += readNumber(1);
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
