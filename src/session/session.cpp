#include "session/session.h"

#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "session/forwarding_host.h"

namespace guyworld {
namespace {

// Keeps the window open through the endings of a game, so that the next game
// starts in it; notes a close request, after which no game may follow.
class KeepDisplayHost : public ForwardingHost {
 public:
  using ForwardingHost::ForwardingHost;

  void pumpEvents(PumpPurpose purpose, int waitMs, std::vector<HostEvent>& out) override {
    const std::size_t before = out.size();
    ForwardingHost::pumpEvents(purpose, waitMs, out);
    for (std::size_t i = before; i < out.size(); ++i) {
      if (out[i].kind == HostEventKind::Close) closeSeen_ = true;
    }
  }
  void restore() override {}

  bool closeSeen() const { return closeSeen_; }

 private:
  bool closeSeen_ = false;
};

// A fresh start-up, as at program start: the Screen, the grid and all the
// game state.
ProgramEnd playOneGame(Host& host) {
  resetGame(host);
  return runProgram([] { runGame(); });
}

bool playedOut(const ProgramEnd& ending) {
  return ending.gameOver || ending.kind == EndingKind::FatalError;
}

}  // namespace

SessionEnd runSession(Host& host, const SessionOptions& options) {
  SessionEnd end;
  if (!options.again) {
    end.ending = playOneGame(host);
    end.games = 1;
    return end;
  }
  KeepDisplayHost keeping(host);
  for (;;) {
    end.ending = playOneGame(keeping);
    ++end.games;
    if (!playedOut(end.ending) || keeping.closeSeen()) break;
  }
  host.restore();
  return end;
}

}  // namespace guyworld
