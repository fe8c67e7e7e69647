#include "display/prompt.h"

#include <algorithm>

#include "display/keys.h"
#include "display/screen.h"
#include "display/screen_internal.h"

namespace guyworld {
namespace {

constexpr std::size_t LINE_LIMIT = 255;
constexpr std::size_t TAB_STOP = 8;
constexpr const char* REDO_MESSAGE = "Redo from start";

// The line being typed and where it stands on the screen. Character i of the
// text lies i cells after the start, wrapping after column 80.
struct TypedLine {
  std::string text;
  std::size_t cursor = 0;
  bool inserting = false;
  int row = 1;
  int column = 1;  // 81 when the prompt filled its row
};

int cellRow(const TypedLine& line, std::size_t index) {
  return line.row + (line.column - 1 + static_cast<int>(index)) / TEXT_COLUMNS;
}

int cellColumn(const TypedLine& line, std::size_t index) {
  return (line.column - 1 + static_cast<int>(index)) % TEXT_COLUMNS + 1;
}

bool onScreen(int row) {
  return row >= 1 && row <= textRows();
}

// Scrolls until the cell of `index` is inside the scrolling area, as text
// written past the bottom row would.
void bringOnScreen(TypedLine& line, std::size_t index) {
  const int lastRow = textRows() - 1;
  if (line.row > lastRow) return;  // typing on the row below the area stays there
  for (int row = cellRow(line, index); row > lastRow; --row) {
    setTextCursor(lastRow, 1);
    endLine();
    --line.row;
  }
}

void toggleMarker(const TypedLine& line) {
  drawCellXor(cellRow(line, line.cursor), cellColumn(line, line.cursor));
}

// Repaints the text from `from` on, blanking cells a shorter text left behind,
// and leaves the text cursor at the typing position.
void showFrom(TypedLine& line, std::size_t from, std::size_t oldLength) {
  const std::size_t end = std::max(line.text.size(), oldLength);
  bringOnScreen(line, std::max(end == 0 ? 0 : end - 1, line.cursor));
  for (std::size_t i = from; i < end; ++i) {
    const int row = cellRow(line, i);
    if (!onScreen(row)) continue;
    setTextCursor(row, cellColumn(line, i));
    putCharacter(i < line.text.size() ? line.text[i] : ' ');
  }
  const int row = cellRow(line, line.cursor);
  if (onScreen(row)) setTextCursor(row, cellColumn(line, line.cursor));
}

bool isWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Writes `text` at the cursor in the current mode; false (nothing changed)
// when the line would grow past its limit.
bool typeText(TypedLine& line, std::string_view text) {
  const std::size_t after = line.inserting ? line.text.size() + text.size()
                                           : std::max(line.text.size(), line.cursor + text.size());
  if (after > LINE_LIMIT) return false;
  if (line.inserting) {
    line.text.insert(line.cursor, text);
  } else {
    line.text.replace(line.cursor, std::min(text.size(), line.text.size() - line.cursor), text);
  }
  line.cursor += text.size();
  return true;
}

bool moveByScan(TypedLine& line, unsigned char scan) {
  const std::string& text = line.text;
  std::size_t& cursor = line.cursor;
  switch (scan) {
    case keys::LEFT_SCAN:
      if (cursor > 0) --cursor;
      return true;
    case keys::RIGHT_SCAN:
      if (cursor < text.size()) {
        ++cursor;
        return true;
      }
      return typeText(line, " ");
    case keys::HOME_SCAN:
      cursor = 0;
      return true;
    case keys::END_SCAN:
      cursor = text.size();
      return true;
    case keys::CTRL_LEFT_SCAN:
      while (cursor > 0 && !isWordCharacter(text[cursor - 1]))
        --cursor;
      while (cursor > 0 && isWordCharacter(text[cursor - 1]))
        --cursor;
      return true;
    case keys::CTRL_RIGHT_SCAN:
      while (cursor < text.size() && isWordCharacter(text[cursor]))
        ++cursor;
      while (cursor < text.size() && !isWordCharacter(text[cursor]))
        ++cursor;
      return true;
    case keys::CTRL_END_SCAN:
      line.text.erase(cursor);
      return true;
    default:
      return false;
  }
}

// Applies one key; false for a key without a meaning or one the limit refuses.
bool applyKey(TypedLine& line, const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') {
    const auto scan = static_cast<unsigned char>(key[1]);
    if (scan == keys::INSERT_SCAN) {
      line.inserting = !line.inserting;
      return true;
    }
    if (scan == keys::DELETE_SCAN) {
      if (line.cursor < line.text.size()) line.text.erase(line.cursor, 1);
      return true;
    }
    if (!moveByScan(line, scan)) return false;
    line.inserting = false;
    return true;
  }
  if (key.size() != 1) return false;
  const char c = key[0];
  switch (c) {
    case keys::BACKSPACE_CHARACTER:
      if (line.cursor > 0) line.text.erase(--line.cursor, 1);
      return true;
    case keys::TAB_CHARACTER:
      return typeText(line, std::string(TAB_STOP - line.cursor % TAB_STOP, ' '));
    case keys::ESCAPE_CHARACTER:
      line.inserting = false;
      [[fallthrough]];
    case keys::CTRL_U_CHARACTER:
      line.text.clear();
      line.cursor = 0;
      return true;
    default:
      if (static_cast<unsigned char>(c) < ' ' || c == keys::DELETE_CHARACTER) return false;
      return typeText(line, key);
  }
}

// Lets the player type one line after the prompt already written; returns it.
std::string typeLine() {
  TypedLine line;
  line.row = textRow();
  line.column = textColumn();
  showFrom(line, 0, 0);
  toggleMarker(line);
  std::string key;
  for (;;) {
    key = takeKey();
    if (key.size() == 1 && key[0] == keys::CTRL_C_CHARACTER) {
      toggleMarker(line);
      breakProgram();
    }
    if (key.size() == 1 && key[0] == keys::ENTER_CHARACTER) break;
    const TypedLine before = line;
    if (!applyKey(line, key)) {
      beep();
      continue;
    }
    toggleMarker(before);
    const auto differs =
        std::mismatch(before.text.begin(), before.text.end(), line.text.begin(), line.text.end());
    const auto common = static_cast<std::size_t>(differs.first - before.text.begin());
    showFrom(line, common, before.text.size());
    toggleMarker(line);
  }
  toggleMarker(line);
  // The line ends after the typed text, or after the prompt when none was typed.
  const int lastCell = std::max(0, line.column - 2 + static_cast<int>(line.text.size()));
  const int row = line.row + lastCell / TEXT_COLUMNS;
  if (onScreen(row)) setTextCursor(row, 1);
  endLine();
  return line.text;
}

}  // namespace

TypedAnswer takeAnswer(std::string_view typedLine) {
  std::size_t start = typedLine.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  std::string_view rest = typedLine.substr(start);
  TypedAnswer answer;
  std::string_view after;
  if (rest.front() == '"') {
    std::size_t close = rest.find('"', 1);
    answer.text = std::string(rest.substr(1, close == std::string_view::npos ? close : close - 1));
    after = close == std::string_view::npos ? std::string_view{} : rest.substr(close + 1);
  } else {
    std::size_t comma = rest.find(',');
    std::string_view text = rest.substr(0, comma);
    std::size_t last = text.find_last_not_of(' ');
    answer.text = std::string(text.substr(0, last == std::string_view::npos ? 0 : last + 1));
    after = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma);
  }
  answer.refused = after.find_first_not_of(' ') != std::string_view::npos;
  return answer;
}

std::string promptLine(std::string_view prompt) {
  checkBreak();
  for (;;) {
    for (char c : prompt)
      putCharacter(c);
    TypedAnswer answer = takeAnswer(typeLine());
    if (!answer.refused) return answer.text;
    endLine();
    printLine(REDO_MESSAGE);
  }
}

}  // namespace guyworld
