#include "solver/world_reading.h"

#include "display/screen.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "headless/headless_host.h"
#include "state/game_state.h"
#include "world/grid.h"
#include "world/locator.h"
#include "world/text_files.h"

namespace guyworld::solver {
namespace {

// The loader's own file number; the locator opens its own (3) afterwards.
constexpr int LOADER_FILE = 1;

const std::string* readingPath = nullptr;
WorldReading* reading = nullptr;

// Game flow's first step, then the loader's reading and storing without its
// prompt and pictures, then the locator's two scans of the first turn.
void readAsTheGame() {
  startUp();
  gameState.worldFileName = *readingPath;
  openForInput(LOADER_FILE, gameState.worldFileName);
  for (int column = FIRST_COLUMN; column <= columnBound; ++column) {
    for (int row = FIRST_ROW; row <= rowBound; ++row) {
      const float value = readNumber(LOADER_FILE);
      setCell(column, row, value);
      reading->values.push_back(value);
    }
  }
  closeFile(LOADER_FILE);
  for (int column = 0; column < GRID_COLUMNS; ++column) {
    for (int row = 0; row < GRID_ROWS; ++row)
      reading->board.set(column, row, cellAt(column, row));
  }
  if (gameState.guyFileScanned == 0) locateGuyFromFile();
  if (gameState.guyFileScanned == 1) locateGuyFromGrid();
  // The locator leaves (0, 0) when it finds nothing, and no playfield Guy
  // stands there.
  const CellPos at = gameState.guyPos;
  if (inPlayfield(at.column, at.row) && reading->board.at(at.column, at.row) == Guy)
    reading->locatedCell = cellIndex(at.column, at.row);
}

}  // namespace

std::optional<WorldReading> readWorldAsTheGame(const std::string& path, std::string* error) {
  WorldReading result;
  result.values.reserve(PLAYFIELD_CELLS);
  HeadlessHost host;
  // A key for "Hit any key to return to system", so that a fatal error's
  // own message comes back as the ending.
  host.key(" ");
  resetGame(host);
  readingPath = &path;
  reading = &result;
  const ProgramEnd ending = runProgram(readAsTheGame);
  reading = nullptr;
  readingPath = nullptr;
  if (ending.kind == EndingKind::EndProgram) return result;
  if (error) *error = ending.message.empty() ? "the reading stopped" : ending.message;
  return std::nullopt;
}

WorldReading readingOf(const Board& board) {
  WorldReading result;
  result.board = board;
  result.values.reserve(PLAYFIELD_CELLS);
  for (int column = FIRST_COLUMN; column < GRID_COLUMNS; ++column) {
    for (int row = FIRST_ROW; row < GRID_ROWS; ++row)
      result.values.push_back(static_cast<float>(board.at(column, row)));
  }
  result.locatedCell = locateGuy(board).value_or(-1);
  return result;
}

std::optional<Board> readWorldFile(const std::string& path, std::string* error) {
  std::optional<WorldReading> read = readWorldAsTheGame(path, error);
  if (!read) return std::nullopt;
  return read->board;
}

}  // namespace guyworld::solver
