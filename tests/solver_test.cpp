// The solver: shortest solutions of small Worlds, Worlds that cannot be won,
// dead ends, and cross-checks against the game itself: every sequence of
// moves played through resolveTurn on the headless host, and the solver's
// own rules played side by side with the game's.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "controls/calibration.h"
#include "flow/game_flow.h"
#include "rules/turn.h"
#include "solver/layout.h"
#include "solver/search.h"
#include "solver/simulate.h"
#include "support/game_harness.h"
#include "support/reference_search.h"
#include "support/solver_text.h"
#include "support/tiny_worlds.h"
#include "world/game.h"
#include "world/grid.h"
#include "world/world.h"
#include "world/world_file.h"
#include "world/world_reading.h"

namespace guyworld {
namespace {

using solver::Verdict;
using testing::GameHarness;

const std::string ARROWS[4] = {keys::UP, keys::DOWN, keys::LEFT, keys::RIGHT};
const char* const WINNING_MESSAGE = "You made it! Gongratulations!!!";

using testing::picture;
using testing::tinyWorld;

// ---- Playing through the game ----------------------------------------------

void setUpPlay(const World& board) {
  theGame().grid.rowBound = ROW_BOUND;
  theGame().grid.columnBound = COLUMN_BOUND;
  allocateWorldGrid();
  initialiseGameState();
  setGraphicsMode();
  theGame().ControlKeys = {keys::UP, keys::DOWN, keys::LEFT, keys::RIGHT};
  theGame().state.guyFileScanned = 1;  // the grid, as loaded, is where the Guy is found
  for (int c = 0; c < GRID_COLUMNS; ++c) {
    for (int r = 0; r < GRID_ROWS; ++r)
      setCell(c, r, board.at(c, r));
  }
}

World gameGrid() {
  World board;
  for (int c = 0; c < GRID_COLUMNS; ++c) {
    for (int r = 0; r < GRID_ROWS; ++r)
      board.set(c, r, cellAt(c, r));
  }
  return board;
}

enum class TurnEnd { Going, Won, Lost };

// One turn of the game with one direction key. A win waits for a key that
// the script does not hold, so it ends the run there, after the message.
TurnEnd playTurn(GameHarness& game, Move move) {
  game.host().key(ARROWS[moveIndex(move)]);
  try {
    resolveTurn();
  } catch (const ProgramEnd& ending) {
    EXPECT_EQ(ending.kind, EndingKind::KeysExhausted);
    EXPECT_EQ(game.text(12, 20, 31), WINNING_MESSAGE);
    return TurnEnd::Won;
  }
  return theGame().AliveCount < 1 ? TurnEnd::Lost : TurnEnd::Going;
}

// The cells a tiny World's moves can change, to put back after each try.
struct Box {
  int column, row, width, height;
  std::vector<std::int16_t> save() const {
    std::vector<std::int16_t> cells;
    for (int c = column; c < column + width; ++c) {
      for (int r = row; r < row + height; ++r)
        cells.push_back(cellAt(c, r));
    }
    return cells;
  }
  void restore(const std::vector<std::int16_t>& cells) const {
    std::size_t i = 0;
    for (int c = column; c < column + width; ++c) {
      for (int r = row; r < row + height; ++r)
        setCell(c, r, cells[i++]);
    }
    theGame().AliveCount = 1;
  }
};

struct Shortest {
  int moves = INT_MAX;
  int pushes = INT_MAX;
};

// Every sequence of moves up to `depthLeft` more, played through the game.
// Moves that change nothing are not followed: leaving one out of a winning
// sequence still wins, in fewer moves.
void tryEverySequence(GameHarness& game, const Box& box, int depthLeft, int moves, int pushes,
                      Shortest& best) {
  for (Move move : MOVES) {
    const std::vector<std::int16_t> before = box.save();
    const TurnEnd end = playTurn(game, move);
    const std::vector<std::int16_t> after = box.save();
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
      changed += before[i] != after[i];
    if (end == TurnEnd::Won) {
      if (moves + 1 < best.moves || (moves + 1 == best.moves && pushes < best.pushes)) {
        best = {moves + 1, pushes};
      }
    } else if (end == TurnEnd::Going && changed > 0 && depthLeft > 1) {
      // A walk changes two cells; a push three (the Guy's, the Rock's, beyond).
      tryEverySequence(game, box, depthLeft - 1, moves + 1, pushes + (changed == 3 ? 1 : 0), best);
    }
    box.restore(before);
  }
}

// Iterative deepening: the first length at which any sequence wins, and the
// fewest pushes among the winning sequences of that length.
Shortest bruteForce(GameHarness& game, const Box& box, int maxMoves) {
  Shortest best;
  for (int limit = 1; limit <= maxMoves && best.moves == INT_MAX; ++limit)
    tryEverySequence(game, box, limit, 0, 0, best);
  return best;
}

// Plays moves through the game from the World's start; true when the last
// one wins and none before it ends the game.
bool winsInTheGame(GameHarness& game, const std::vector<Move>& moves) {
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const TurnEnd end = playTurn(game, moves[i]);
    if (end != TurnEnd::Going) return end == TurnEnd::Won && i + 1 == moves.size();
  }
  return false;
}

// Checks the solver against the brute force on one tiny World inside `box`.
void crossCheckWithTheGame(const World& board, const Box& box, int maxMoves) {
  SCOPED_TRACE(picture(board, box.column, box.row, box.width, box.height));
  const solver::Solution fast = solver::solve(board);
  const solver::Solution stepwise = solver::solveStepByStep(board);
  Shortest brute;
  GameHarness game;
  game.call([&] {
    setUpPlay(board);
    brute = bruteForce(game, box, maxMoves);
  });
  if (brute.moves != INT_MAX) {
    ASSERT_EQ(fast.verdict, Verdict::Winnable);
    EXPECT_EQ(static_cast<int>(fast.moves.size()), brute.moves);
    EXPECT_EQ(fast.pushes, brute.pushes);
  } else {
    EXPECT_TRUE(fast.verdict == Verdict::NotWinnable || fast.verdict == Verdict::NoGuy ||
                static_cast<int>(fast.moves.size()) > maxMoves);
  }
  EXPECT_EQ(stepwise.verdict, fast.verdict);
  EXPECT_EQ(stepwise.moves.size(), fast.moves.size());
  EXPECT_EQ(stepwise.pushes, fast.pushes);
  if (fast.verdict != Verdict::Winnable) return;
  for (const solver::Solution* solution : {&fast, &stepwise}) {
    GameHarness replay;
    bool won = false;
    replay.call([&] {
      setUpPlay(board);
      won = winsInTheGame(replay, solution->moves);
    });
    EXPECT_TRUE(won) << movesText(solution->moves);
    EXPECT_EQ(solver::replay(board, solution->moves).pushes, solution->pushes);
  }
}

// ---- Known Worlds ----------------------------------------------------------

struct KnownWorld {
  const char* name;
  std::vector<std::string> rows;
  Verdict verdict;
  int moves;
  int pushes;
};

const KnownWorld KNOWN_WORLDS[] = {
    {"a walk", {"#####", "#@..E", "#####"}, Verdict::Winnable, 3, 0},
    {"a Rock fills the Hole in the way",
     {"#######", "#@oO.E#", "#######"},
     Verdict::Winnable,
     4,
     1},
    {"going round is as short as pushing and pushes nothing",
     {"#####", "#@o.#", "#...#", "#..E#", "#####"},
     Verdict::Winnable,
     4,
     0},
    // The Rock must first go right, then down: the Guy walks round to push it.
    {"a push round a corner",
     {"######", "#....#", "#@o..#", "####O#", "####E#", "######"},
     Verdict::Winnable,
     7,
     3},
    // Only the later Guy in scan order moves, until he walks to a column
    // before the other's; then the other is located and walks to the Ending.
    {"the locator hands the moves to the other Guy",
     {"#########", "##E.@.@##", "######.##", "##.....##", "#########"},
     Verdict::Winnable,
     8,
     0},
    // Nine moves either way; stepping down first pushes the upper Rock into
    // the way to the Ending, and it must be pushed back out: three pushes
    // against the one of going round to the left.
    {"the fewest pushes among the fewest moves",
     {"######", "#..@.#", "#..o##", "#.O.E#", "#..o.#", "######"},
     Verdict::Winnable,
     9,
     1},
    {"a Rock will not go onto an Ending", {"#####", "#@oE#", "#####"}, Verdict::NotWinnable, 0, 0},
    {"a Hole and no Rock", {"######", "#@O.E#", "######"}, Verdict::NotWinnable, 0, 0},
    {"Black in the only way", {"######", "#@x.E#", "######"}, Verdict::NotWinnable, 0, 0},
    {"a Rock stuck in a corner",
     {"#####", "#o..#", "#@..#", "###O#", "###E#", "#####"},
     Verdict::NotWinnable,
     0,
     0},
    {"no Guy", {"#####", "#..E#", "#####"}, Verdict::NoGuy, 0, 0},
};

TEST(Solver, FindsTheShortestSolutionOfKnownWorlds) {
  for (const KnownWorld& known : KNOWN_WORLDS) {
    SCOPED_TRACE(known.name);
    const World board = tinyWorld(known.rows);
    for (const solver::Solution& solution :
         {solver::solve(board), solver::solveStepByStep(board)}) {
      EXPECT_EQ(solution.verdict, known.verdict);
      EXPECT_EQ(static_cast<int>(solution.moves.size()), known.moves);
      EXPECT_EQ(solution.pushes, known.pushes);
      if (known.verdict != Verdict::Winnable) continue;
      const solver::Replay played = solver::replay(board, solution.moves);
      EXPECT_TRUE(played.end.won) << movesText(solution.moves);
      EXPECT_EQ(played.moves, known.moves);
      EXPECT_EQ(played.pushes, known.pushes);
    }
  }
}

TEST(Solver, AgreesWithEveryMoveSequencePlayedThroughTheGame) {
  for (const KnownWorld& known : KNOWN_WORLDS) {
    SCOPED_TRACE(known.name);
    const int height = static_cast<int>(known.rows.size());
    const int width = static_cast<int>(known.rows[0].size());
    crossCheckWithTheGame(tinyWorld(known.rows), {10, 10, width, height}, 9);
  }
}

// Random tiny Worlds from a fixed seed: a 5 x 3 room closed by Walls, the
// Guy (sometimes two) on the left, the Ending on the right, and between them
// a few Rocks, Holes, Black and Wall on random cells.
TEST(Solver, AgreesWithTheGameOnRandomTinyWorlds) {
  std::mt19937 random(20240611);
  int won = 0;
  for (int world = 0; world < 40; ++world) {
    std::vector<std::string> rows(5, std::string(7, '#'));
    for (std::size_t y = 1; y <= 3; ++y)
      rows[y].replace(1, 5, ".....");
    rows[1 + random() % 3][1] = '@';
    if (world % 4 == 0) rows[1 + random() % 3][2] = '@';
    rows[1 + random() % 3][5] = 'E';
    const std::string pieces = std::string(1 + random() % 3, 'o') + std::string(random() % 3, 'O') +
                               std::string(random() % 2, 'x') + std::string(random() % 2, '#');
    for (char piece : pieces) {
      char& cell = rows[1 + random() % 3][2 + random() % 3];
      if (cell == '.') cell = piece;
    }
    crossCheckWithTheGame(tinyWorld(rows), {10, 10, 7, 5}, 9);
    won += solver::solve(tinyWorld(rows)).verdict == Verdict::Winnable;
  }
  EXPECT_GE(won, 20) << "too few of the random Worlds can be won to compare solutions";
}

// ---- Against a plain breadth-first search ---------------------------------

// The push search's answers, its pruning and its dead-end count, beside a
// breadth-first search over whole positions that knows nothing but the rules.
void compareWithTheReference(const World& board) {
  const testing::ReferenceAnswer reference = testing::referenceSearch(board);
  const solver::Solution solution = solver::solve(board);
  ASSERT_EQ(solution.verdict == Verdict::Winnable, reference.winnable);
  if (solution.verdict == Verdict::NoGuy) return;
  if (reference.winnable) {
    EXPECT_EQ(static_cast<int>(solution.moves.size()), reference.moves);
    EXPECT_EQ(solution.pushes, reference.pushes);
    const solver::Replay played = solver::replay(board, solution.moves);
    EXPECT_TRUE(played.end.won) << movesText(solution.moves);
    EXPECT_EQ(played.pushes, solution.pushes);
  }
  const solver::DeadEndReport report = solver::countDeadEnds(board);
  EXPECT_EQ(report.positions, reference.positions);
  EXPECT_EQ(report.winnable, reference.winnablePositions);
}

const std::vector<std::pair<const char*, std::vector<std::string>>> COMPARED_WORLDS = {
    {"Holes in a corridor, filled one after the other",
     {"########", "#@.o...#", "#..o.o.#", "#......#", "###O####", "###O####", "###E####",
      "########"}},
    {"more Holes in the way than Rocks",
     {"#########", "#@.o....#", "#.......#", "####O####", "####O####", "####E####", "#########"}},
    {"Rocks in corners never move, so the Hole stays open",
     {"#######", "#o...o#", "#@....#", "#....O#", "#####E#", "#######"}},
    {"a block of four Rocks never moves; a fifth fills the Hole",
     {"########", "#@.oo..#", "#..oo..#", "#.o....#", "######O#", "######E#", "########"}},
    {"a block of four Rocks and nothing else",
     {"########", "#@.oo..#", "#..oo..#", "#......#", "######O#", "######E#", "########"}},
    {"Black forces a detour", {"#######", "#@.x..#", "#..x..#", "#.....#", "#xxx.E#", "#######"}},
    {"a Rock against a Wall still slides along it",
     {"#######", "#.ooo.#", "#@....#", "#.....#", "##O####", "##E####", "#######"}},
    {"two ways to the Ending, each behind a Hole",
     {"########", "#..o...#", "#@...o.#", "#......#", "#O####O#", "#E####E#", "########"}},
    {"a Rock pushed onto the Ending's approach and back",
     {"#######", "#@o...#", "#.##..#", "#.O.o.#", "#.#.###", "#E#...#", "#######"}},
};

TEST(Solver, AgreesWithAPlainBreadthFirstSearch) {
  for (const KnownWorld& known : KNOWN_WORLDS) {
    SCOPED_TRACE(known.name);
    compareWithTheReference(tinyWorld(known.rows));
  }
  for (const auto& [name, rows] : COMPARED_WORLDS) {
    SCOPED_TRACE(name);
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    SCOPED_TRACE(picture(tinyWorld(rows), 10, 10, width, height));
    compareWithTheReference(tinyWorld(rows));
  }
}

// Random rooms (testing::randomRoom), beside the reference.
TEST(Solver, AgreesWithAPlainBreadthFirstSearchOnRandomRooms) {
  std::mt19937 random(314159);
  int won = 0, lost = 0;
  for (int world = 0; world < 60; ++world) {
    const std::vector<std::string> rows = testing::randomRoom(random);
    const World board = tinyWorld(rows);
    SCOPED_TRACE(picture(board, 10, 10, 7, 6));
    compareWithTheReference(board);
    (solver::solve(board).verdict == Verdict::Winnable ? won : lost) += 1;
  }
  EXPECT_GE(won, 15) << "too few of the random rooms can be won to compare solutions";
  EXPECT_GE(lost, 15) << "too few of the random rooms are lost to compare the pruning";
}

// ---- The rules, move by move, beside the game's ----------------------------

// Random Worlds with open sides, set at the playfield's corners so that the
// Guy walks onto the outer cells and Rocks meet the grid's edge, random
// values besides the tile kinds, and long random move sequences.
TEST(Simulator, PlaysEveryMoveAsTheGameDoes) {
  std::mt19937 random(7);
  const std::vector<int> values = {Floor, Floor, Floor, Floor,  Wall,  Rock, Rock,
                                   Rock,  Hole,  Guy,   Ending, Black, 7,    -1};
  for (int world = 0; world < 60; ++world) {
    const bool topLeft = world % 2 == 0;
    const int column = topLeft ? FIRST_COLUMN : GRID_COLUMNS - 5;
    const int row = topLeft ? FIRST_ROW : GRID_ROWS - 4;
    World board = tinyWorld({}, 0, 0, Floor);
    for (int c = column; c < column + 5; ++c) {
      for (int r = row; r < row + 4; ++r)
        board.set(c, r, values[random() % values.size()]);
    }
    board.set(column + 2, row + 1, Guy);
    std::vector<Move> moves;
    for (int i = 0; i < 30; ++i)
      moves.push_back(MOVES[random() % 4]);
    SCOPED_TRACE(picture(board, column - 1, row - 1, 7, 6) + movesText(moves));

    solver::Play play = solver::startPlay(board);
    GameHarness game;
    game.call([&] {
      setUpPlay(board);
      for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i + 1));
        const TurnEnd end = playTurn(game, moves[i]);
        solver::step(play, moves[i]);
        ASSERT_EQ(end == TurnEnd::Won, play.won);
        if (end == TurnEnd::Won) return;
        ASSERT_EQ(end == TurnEnd::Lost, !play.alive);
        ASSERT_TRUE(gameGrid() == play.world);
        EXPECT_EQ(play.guy.column, theGame().state.guyPos.column);
        EXPECT_EQ(play.guy.row, theGame().state.guyPos.row);
        if (end == TurnEnd::Lost) return;
      }
    });
  }
}

// ---- Dead ends -------------------------------------------------------------

// Worked by hand: the Rock must go right twice and then down into the Hole.
// Pushed left instead it sticks against the Wall, and the 7 positions with it
// there are dead ends, reached by one trap: the push from (3, 2).
TEST(DeadEnds, CountsThePositionsFromWhichNoWinIsPossible) {
  const World board = tinyWorld({"######", "#....#", "#@o..#", "####O#", "####E#", "######"});
  for (const solver::DeadEndReport& report :
       {solver::countDeadEnds(board), solver::countDeadEndsStepByStep(board)}) {
    EXPECT_EQ(report.verdict, Verdict::Winnable);
    EXPECT_EQ(report.positions, 37u);  // 4 Rock cells x 7 for the Guy, and 9 after the fill
    EXPECT_EQ(report.deadEnds, 7u);
    EXPECT_EQ(report.winnable, 30u);
    EXPECT_EQ(report.trapMoves, 1u);
    EXPECT_EQ(report.trapsOnSolution, 0u);
    EXPECT_EQ(report.solution.moves.size(), 7u);
    EXPECT_EQ(report.solution.pushes, 3);
  }
}

TEST(DeadEnds, AWorldThatCannotBeWonIsAllDeadEnds) {
  const World board = tinyWorld({"#####", "#@o.#", "###O#", "###E#", "#####"});
  const solver::DeadEndReport report = solver::countDeadEnds(board);
  EXPECT_EQ(report.verdict, Verdict::NotWinnable);
  EXPECT_EQ(report.positions, 3u);
  EXPECT_EQ(report.deadEnds, 3u);
  EXPECT_EQ(report.winnable, 0u);
}

// The search that walks between pushes and the one that takes every step
// count the same on random small rooms.
TEST(DeadEnds, BothWaysOfCountingAgree) {
  std::mt19937 random(99);
  const std::string tiles = "....ooOO^x#";
  for (int world = 0; world < 150; ++world) {
    const std::size_t width = 3 + random() % 4;
    const std::size_t height = 3 + random() % 3;
    std::vector<std::string> rows(height + 2, std::string(width + 2, '#'));
    for (std::size_t y = 1; y <= height; ++y) {
      for (std::size_t x = 1; x <= width; ++x)
        rows[y][x] = tiles[random() % tiles.size()];
    }
    rows[1 + random() % height][1 + random() % width] = '@';
    rows[1 + random() % height][1 + random() % width] = 'E';
    const World board = tinyWorld(rows);
    SCOPED_TRACE(picture(board, 10, 10, static_cast<int>(width) + 2, static_cast<int>(height) + 2));
    const solver::DeadEndReport byArea = solver::countDeadEnds(board);
    const solver::DeadEndReport byStep = solver::countDeadEndsStepByStep(board);
    EXPECT_EQ(byArea.verdict, byStep.verdict);
    EXPECT_EQ(byArea.positions, byStep.positions);
    EXPECT_EQ(byArea.deadEnds, byStep.deadEnds);
    EXPECT_EQ(byArea.trapMoves, byStep.trapMoves);
    EXPECT_EQ(byArea.solution.moves.size(), byStep.solution.moves.size());
    EXPECT_EQ(byArea.solution.pushes, byStep.solution.pushes);
    if (byArea.solution.moves == byStep.solution.moves) {
      EXPECT_EQ(byArea.trapsOnSolution, byStep.trapsOnSolution);
    }
  }
}

TEST(Solver, GivesUpAtItsMemoryBudgetInsteadOfAnswering) {
  const World board =
      tinyWorld({"#######", "#@o.o.#", "#.o.o.#", "#.....#", "#....O#", "#####E#", "#######"});
  solver::SearchLimits limits;
  limits.maxMemory = 64 * 1024;  // less than any search's first store
  EXPECT_EQ(solver::solve(board, limits).verdict, Verdict::GaveUp);
  EXPECT_EQ(solver::solveStepByStep(board, limits).verdict, Verdict::GaveUp);
  EXPECT_EQ(solver::countDeadEnds(board, limits).verdict, Verdict::GaveUp);
  limits.maxMemory = 64 * 1024 * 1024;
  const solver::Solution solution = solver::solve(board, limits);
  EXPECT_EQ(solution.verdict, Verdict::Winnable);
  EXPECT_GT(solution.memoryUsed, 0u);
  EXPECT_LE(solution.memoryUsed, limits.maxMemory);
  EXPECT_EQ(solver::countDeadEnds(board, limits).verdict, Verdict::Winnable);
}

// ---- World files and layouts -----------------------------------------------

TEST(WorldFiles, ReadBackWhatTheyWrite) {
  World board = tinyWorld({"#@oO", "E.x#"}, 3, 5, Floor);
  board.set(60, 44, 7);
  board.set(30, 20, -1);
  const std::string bytes = worldFileBytes(board);
  ASSERT_EQ(bytes.size(), 2320u * 5u);  // "-1 \r\n" too is five bytes
  EXPECT_EQ(bytes.substr(0, 10), " 1 \r\n 5 \r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 5), " 7 \r\n");
  testing::TempFolder folder;
  folder.write("world.dat", bytes);
  std::string error;
  const std::optional<WorldReading> read = readWorldFile("world.dat", &error);
  ASSERT_TRUE(read) << error;
  EXPECT_TRUE(read->world == board);
}

std::string layoutOf(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string text;
  for (const std::string& line : lines)
    text += line + end;
  return text;
}

TEST(Layouts, MapEachCharacterOfTheLegendToItsTile) {
  std::vector<std::string> lines(40, std::string(58, '#'));
  lines[0] = "# .o^O@Ex" + std::string(49, '#');
  for (const char* end : {"\n", "\r\n"}) {
    std::string error;
    const std::optional<World> board = solver::parseLayout(layoutOf(lines, end), &error);
    ASSERT_TRUE(board) << error;
    const int expected[] = {Wall, Floor, Floor, Rock, Hole, Hole, Guy, Ending, Black, Wall};
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(board->at(3 + x, 5), expected[x]) << x;
    EXPECT_EQ(board->at(60, 44), Wall);
    EXPECT_EQ(board->at(2, 5), Floor);  // outer cells are not in a layout
    EXPECT_EQ(testing::layoutText(*board).substr(0, 59), "#..oOO@Ex" + std::string(49, '#') + "\n");
  }
}

TEST(Layouts, RefuseWhatIsNotFortyLinesOfFiftyEight) {
  const std::vector<std::string> good(40, std::string(58, '.'));
  struct Case {
    std::string text;
    std::string message;
  };
  std::vector<std::string> shortLine = good, wrongCharacter = good;
  shortLine[3].pop_back();
  wrongCharacter[39][57] = '5';
  const Case cases[] = {
      {layoutOf(std::vector<std::string>(39, std::string(58, '.'))),
       "a layout has 40 lines, this one 39"},
      {layoutOf(good) + "\n", "a layout has 40 lines, this one 41"},
      {layoutOf(shortLine), "line 4 has 57 characters, not 58"},
      {layoutOf(wrongCharacter), "line 40, character 58: '5' is not in the legend"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(solver::parseLayout(c.text, &error));
    EXPECT_EQ(error, c.message);
  }
  std::string lastLineUnended = layoutOf(good);
  lastLineUnended.pop_back();
  EXPECT_TRUE(solver::parseLayout(lastLineUnended));
}

TEST(Moves, ReadAndWriteAsLetters) {
  const std::vector<Move> moves = {Move::Up, Move::Down, Move::Left, Move::Right, Move::Up};
  EXPECT_EQ(movesText(moves), "UDLRU");
  EXPECT_EQ(testing::parseMoves("UDLRU"), moves);
  EXPECT_FALSE(testing::parseMoves("UDX"));
}

}  // namespace
}  // namespace guyworld
