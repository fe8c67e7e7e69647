// What recording and playback add to a game: World 1 loaded, calibrated and
// left with Escape, played from a script, played and recorded, and played
// back from that recording at the fastest pace.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_folder.h"
#include "display/screen.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"
#include "session/session.h"
#include "world/text_files.h"

namespace guyworld {
namespace {

void scriptWorld1(HeadlessHost& host) {
  host.key("1").key(keys::ENTER).key(keys::UP).key(keys::DOWN).key(keys::LEFT).key(keys::RIGHT);
  for (int i = 0; i < 10; ++i)
    host.key(i % 2 ? keys::LEFT : keys::RIGHT);
  host.key(keys::ESCAPE);
}

SessionEnd playSession(Host& host, const SessionOptions& options) {
  // The recording is a file of the benchmark's folder, as the Worlds are.
  Session session(gameFiles());
  std::string error;
  if (!session.prepare(options, error)) return {};
  return session.run(host);
}

void BM_World1Scripted(benchmark::State& state) {
  BenchFolder folder({"M1-Norm.dat"});
  if (!folder.ready()) return state.SkipWithError("no folder with World 1");
  for (auto _ : state) {
    HeadlessHost host;
    scriptWorld1(host);
    resetGame(host);
    const ProgramEnd ending = runProgram(&runGame);
    if (ending.kind != EndingKind::EndProgram) state.SkipWithError("the game did not end");
  }
}
BENCHMARK(BM_World1Scripted)->Unit(benchmark::kMillisecond);

void BM_World1Recorded(benchmark::State& state) {
  BenchFolder folder({"M1-Norm.dat"});
  if (!folder.ready()) return state.SkipWithError("no folder with World 1");
  SessionOptions options;
  options.recordPath = "game.rec";
  for (auto _ : state) {
    HeadlessHost host;
    scriptWorld1(host);
    if (playSession(host, options).ending.kind != EndingKind::EndProgram) {
      state.SkipWithError("the game did not end");
    }
  }
}
BENCHMARK(BM_World1Recorded)->Unit(benchmark::kMillisecond);

void BM_World1Replayed(benchmark::State& state) {
  BenchFolder folder({"M1-Norm.dat"});
  if (!folder.ready()) return state.SkipWithError("no folder with World 1");
  SessionOptions recording;
  recording.recordPath = "game.rec";
  HeadlessHost first;
  scriptWorld1(first);
  playSession(first, recording);
  SessionOptions options;
  options.replayPath = "game.rec";
  options.replaySpeed = 1000;
  for (auto _ : state) {
    HeadlessHost host;
    if (playSession(host, options).ending.kind != EndingKind::EndProgram) {
      state.SkipWithError("the replay did not end");
    }
  }
}
BENCHMARK(BM_World1Replayed)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace guyworld
