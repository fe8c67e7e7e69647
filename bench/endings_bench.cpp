// What the player waits for at the edges of the game: the editor's fill of a
// whole World, one write per line, and the answer to Ctrl+Break or a close
// request while the loader reads a World that never ends.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "display/screen.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"
#include "support/timed_request.h"

namespace guyworld {
namespace {

namespace fs = std::filesystem;

// World 0, a name, "8 1": every cell of the World drawn and written as a
// Wall, a line each; then Escape at the World prompt that comes back.
void BM_EditorFillsAWholeWorld(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  for (auto _ : state) {
    HeadlessHost host;
    host.key("0").type("fill").key(std::string(1, '\r')).type("81").key(keys::ESCAPE);
    resetGame(host);
    const ProgramEnd ending = runProgram(&runGame);
    if (ending.kind != EndingKind::EndProgram)
      state.SkipWithError("the game did not end by Escape");
  }
  if (fs::file_size("fill.dat") != 2320 * 5) state.SkipWithError("fill.dat is not a whole World");
}
BENCHMARK(BM_EditorFillsAWholeWorld)->Unit(benchmark::kMillisecond);

// From the request to the ending, with the files closed, while the loader
// reads /dev/zero (range 0) or a sparse file of 4 GB (range 1); a break
// (range 1 = 0) or a close request.
void BM_AnswerDuringAnEndlessRead(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.ready()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const bool sparse = state.range(0) == 1;
  const bool isBreak = state.range(1) == 0;
  if (sparse) {
    const int fd = ::open("z.dat", O_WRONLY | O_CREAT, 0644);
    if (fd < 0 || ::ftruncate(fd, 4LL << 30) != 0) {
      state.SkipWithError("cannot make a sparse file");
      return;
    }
    ::close(fd);
  } else {
    fs::create_symlink("/dev/zero", "z.dat");
  }
  state.SetLabel(std::string(sparse ? "4 GB sparse" : "/dev/zero") +
                 (isBreak ? ", Ctrl+Break" : ", close"));
  for (auto _ : state) {
    testing::TimedRequestHost host(
        isBreak ? HostEventKind::Break : HostEventKind::Close,
        [] { return textAt(framebuffer(), 1, 20, 6) == "Please"; }, std::chrono::milliseconds(20));
    host.key("1").type("z").key(std::string(1, '\r')).key("x");
    resetGame(host);
    runProgram(&runGame);
    const auto latency = host.latency();
    if (!latency) {
      state.SkipWithError("the request was not answered");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(*latency).count());
  }
}
BENCHMARK(BM_AnswerDuringAnEndlessRead)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace guyworld
