#include "worldgen/sketch.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace guyworld::worldgen {
namespace {

// The room's inside, cell (x, y) at x + y * width.
struct Room {
  int width = 0;
  int height = 0;
  std::vector<int> tiles;
  std::vector<int> part;   // which part between the gates a cell lies in; -1 on a gate
  std::vector<bool> kept;  // Floor that nothing is put on: the ways into the gates

  int& at(int x, int y) { return tiles[static_cast<std::size_t>(x + y * width)]; }
  int tileAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Wall;
    return tiles[static_cast<std::size_t>(x + y * width)];
  }
  int partAt(int x, int y) const { return part[static_cast<std::size_t>(x + y * width)]; }
};

// Floor cells of the parts from `first` to `last`, in scan order.
std::vector<std::pair<int, int>> floorIn(const Room& room, int first, int last) {
  std::vector<std::pair<int, int>> cells;
  for (int y = 0; y < room.height; ++y) {
    for (int x = 0; x < room.width; ++x) {
      const int part = room.partAt(x, y);
      const bool free =
          room.tileAt(x, y) == Floor && !room.kept[static_cast<std::size_t>(x + y * room.width)];
      if (free && part >= first && part <= last) cells.emplace_back(x, y);
    }
  }
  return cells;
}

// A Rock with a Wall beside it on an axis can no longer be pushed along that
// axis; one boxed in on both could only be a Wall.
bool againstWall(const Room& room, int x, int y, bool eitherAxis) {
  const bool acrossBlocked = room.tileAt(x - 1, y) == Wall || room.tileAt(x + 1, y) == Wall;
  const bool downBlocked = room.tileAt(x, y - 1) == Wall || room.tileAt(x, y + 1) == Wall;
  return eitherAxis ? acrossBlocked || downBlocked : acrossBlocked && downBlocked;
}

// Puts `tile` on a free cell of the parts `first` to `last`; false when
// there is none.
enum class Away { Nothing, Corners, Walls };
bool place(Room& room, Random& random, int tile, int first, int last, Away away = Away::Nothing) {
  std::vector<std::pair<int, int>> cells = floorIn(room, first, last);
  if (away != Away::Nothing) {
    std::erase_if(cells, [&](const auto& cell) {
      return againstWall(room, cell.first, cell.second, away == Away::Walls);
    });
  }
  if (cells.empty()) return false;
  const auto [x, y] = cells[static_cast<std::size_t>(random.below(static_cast<int>(cells.size())))];
  room.at(x, y) = tile;
  return true;
}

// Splits the width into `gates` Walls and the parts between them, each part
// at least two cells wide; returns the Walls' columns.
std::vector<int> gateColumns(int width, int gates, Random& random) {
  constexpr int NARROWEST_PART = 3;
  std::vector<int> parts(static_cast<std::size_t>(gates + 1), NARROWEST_PART);
  for (int extra = width - gates - NARROWEST_PART * (gates + 1); extra > 0; --extra)
    ++parts[static_cast<std::size_t>(random.below(gates + 1))];
  std::vector<int> columns;
  int x = 0;
  for (int gate = 0; gate < gates; ++gate) {
    x += parts[static_cast<std::size_t>(gate)];
    columns.push_back(x);
    ++x;
  }
  return columns;
}

Room drawRoom(const Grade& grade, Random& random) {
  Room room;
  room.width = random.between(grade.widthFrom, grade.widthTo);
  room.height = random.between(grade.heightFrom, grade.heightTo);
  const auto cells = static_cast<std::size_t>(room.width * room.height);
  room.tiles.assign(cells, Floor);
  room.part.assign(cells, 0);
  room.kept.assign(cells, false);
  const int gates = std::min(random.between(grade.gatesFrom, grade.gatesTo), (room.width - 3) / 4);
  const std::vector<int> columns = gateColumns(room.width, gates, random);
  for (int y = 0; y < room.height; ++y) {
    int part = 0;
    for (int x = 0; x < room.width; ++x) {
      const bool gate = std::find(columns.begin(), columns.end(), x) != columns.end();
      room.part[static_cast<std::size_t>(x + y * room.width)] = gate ? -1 : part;
      if (gate) {
        room.at(x, y) = Wall;
        ++part;
      }
    }
  }
  for (int column : columns) {
    const int y = random.below(room.height);
    room.at(column, y) = Hole;
    // A Rock comes in from the left with the Guy behind it; the Guy goes on.
    for (int x : {column - 2, column - 1, column + 1})
      room.kept[static_cast<std::size_t>(x + y * room.width)] = true;
  }

  const int last = gates;
  place(room, random, Ending, last, last);
  place(room, random, Guy, 0, 0);
  // A Rock before every gate, and the spare ones anywhere before the last.
  for (int gate = 0; gate < gates; ++gate) {
    const int part = std::max(0, gate - random.between(0, grade.rockReach));
    place(room, random, Rock, part, part, Away::Walls);
  }
  const int spareRocks = random.between(grade.spareRocksFrom, grade.spareRocksTo);
  for (int rock = 0; rock < spareRocks; ++rock)
    place(room, random, Rock, 0, std::max(0, last - 1), Away::Corners);
  for (int pool = 0; pool < grade.blackPools; ++pool) {
    // A pool of one to four cells, readable as one patch.
    const std::vector<std::pair<int, int>> free = floorIn(room, 0, last);
    if (free.empty()) break;
    const auto [x, y] = free[static_cast<std::size_t>(random.below(static_cast<int>(free.size())))];
    const int across = random.between(1, 2);
    const int down = random.between(1, 2);
    for (int dy = 0; dy < down; ++dy) {
      for (int dx = 0; dx < across; ++dx) {
        const bool open = room.tileAt(x + dx, y + dy) == Floor &&
                          !room.kept[static_cast<std::size_t>(x + dx + (y + dy) * room.width)];
        if (open && room.partAt(x + dx, y + dy) >= 0) room.at(x + dx, y + dy) = Black;
      }
    }
  }
  const int pillars = random.between(grade.pillarsFrom, grade.pillarsTo);
  for (int pillar = 0; pillar < pillars; ++pillar)
    place(room, random, Wall, 0, last);
  const int looseHoles = random.between(grade.looseHolesFrom, grade.looseHolesTo);
  for (int hole = 0; hole < looseHoles; ++hole)
    place(room, random, Hole, 0, last);
  return room;
}

}  // namespace

World sketchWorld(const Grade& grade, Random& random) {
  const Room room = drawRoom(grade, random);
  // Turned a quarter or not, and mirrored either way: eight ways to lie.
  const bool turned = random.chance(50);
  const bool mirrorAcross = random.chance(50);
  const bool mirrorDown = random.chance(50);
  const int width = turned ? room.height : room.width;
  const int height = turned ? room.width : room.height;
  // The room and its Walls somewhere near the middle of the playfield.
  const int spareColumns = PLAYFIELD_COLUMNS - 2 - width;
  const int spareRows = PLAYFIELD_ROWS - 2 - height;
  const int left = FIRST_COLUMN + 1 + spareColumns / 2 + random.between(-2, 2);
  const int top = FIRST_ROW + 1 + spareRows / 2 + random.between(-2, 2);

  World board;
  for (int column = FIRST_COLUMN; column <= COLUMN_BOUND; ++column) {
    for (int row = FIRST_ROW; row <= ROW_BOUND; ++row)
      board.set(column, row, Wall);
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int roomX = turned ? y : x;
      int roomY = turned ? x : y;
      if (mirrorAcross) roomX = room.width - 1 - roomX;
      if (mirrorDown) roomY = room.height - 1 - roomY;
      board.set(left + x, top + y, room.tileAt(roomX, roomY));
    }
  }
  return board;
}

}  // namespace guyworld::worldgen
